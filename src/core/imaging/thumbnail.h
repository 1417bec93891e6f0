#pragma once
// Thumbnails: a graphic made small (or, when it is small, larger by whole
// multiples) to stand in a square cell of a grid, as 32-bit colours ready
// to be drawn. Pixel art is scaled by picking pixels, never by blending, so
// a thumbnail shows the graphic's own colours.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/setting_keys.h"
#include "core/imaging/picture.h"

namespace pixtrove {

// The sides a grid's cells can take, in screen pixels, as the setting
// keeps them.
inline constexpr int32_t kSmallestThumbnailCell = kThumbnailSizeKey.Lowest;
inline constexpr int32_t kLargestThumbnailCell = kThumbnailSizeKey.Highest;

struct ThumbnailSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The size of a width × height graphic in a cell of side cell: the largest
// that fits, keeping its proportions; a graphic that fits already grows by
// the largest whole multiple that still fits, so that its pixels stay
// square. Never below one pixel a side for a graphic with pixels; 0 × 0
// for one without.
ThumbnailSize FitInCell(int64_t width, int64_t height, int32_t cell);

struct Thumbnail {
  int32_t Width = 0;
  int32_t Height = 0;
  // Width × Height colours, top row first, each 0xAARRGGBB. Index 0 of
  // fonts and sprites, their background, is fully transparent.
  std::vector<uint32_t> Pixels;

  size_t Bytes() const { return Pixels.size() * sizeof(uint32_t); }
};

// The picture scaled into a cell of side cell; empty for a picture without
// pixels or whose pixels do not fill its rows.
Thumbnail MakeThumbnail(const Picture& picture, int32_t cell);

}  // namespace pixtrove
