#pragma once
// A user's picture made into a sprite's palette indices. A picture that
// still has the palette it was saved with gives its indices as they are; any
// other (a palette that a paint program reordered or shortened, a colour
// picture) is mapped colour by colour to the nearest colour of the palette,
// by squared distance in red, green and blue. Index 0 is a sprite's
// background: only a transparent pixel (alpha below 128, or an index the
// file marks transparent) becomes 0, and no colour is ever mapped onto it.

#include <array>
#include <cstdint>
#include <vector>

#include "core/formats/loaded_picture.h"

namespace pixtrove {

// Below this a pixel counts as transparent.
inline constexpr uint8_t kOpaqueAlpha = 128;

struct MappedPixels {
  std::vector<uint8_t> Pixels;  // one index per pixel, top row first
  bool Mapped = false;          // false: the picture's own indices, as they are
  uint64_t ChangedPixels = 0;   // opaque pixels whose colour the palette does not hold
  int32_t LargestDistance = 0;  // the largest squared distance of such a pixel's colour to its index's
};

// Whether the picture is indexed with exactly these 256 colours, in this
// order (as the program saves a sprite).
bool HasPalette(const LoadedPicture& picture, const std::array<uint8_t, 768>& palette);

MappedPixels MapToPalette(const LoadedPicture& picture, const std::array<uint8_t, 768>& palette);

}  // namespace pixtrove
