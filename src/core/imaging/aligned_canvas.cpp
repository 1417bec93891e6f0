/*
 * Gathers the rectangles of an archive's sprites around their shared anchor, then places each
 * sprite on one canvas. Add is called for every sprite first; Canvas then gives the union's size
 * and where the anchor sits on it; PlaceOnCanvas copies each sprite into a zero-filled picture of
 * that size.
 */
#include "core/imaging/aligned_canvas.h"

#include <algorithm>
#include <cstring>

namespace pixtrove {

void CanvasBounds::Add(int32_t width, int32_t height, int32_t extra1, int32_t extra2) {
  if (width <= 0 || height <= 0) return;
  const int64_t left = extra1;
  const int64_t top = extra2;
  const int64_t right = left + width;
  const int64_t bottom = top + height;
  // The first rectangle with pixels starts the union; later ones can only widen it.
  if (empty_) {
    left_ = left, top_ = top, right_ = right, bottom_ = bottom;
    empty_ = false;
    return;
  }
  left_ = std::min(left_, left);
  top_ = std::min(top_, top);
  right_ = std::max(right_, right);
  bottom_ = std::max(bottom_, bottom);
}

std::optional<AlignedCanvas> CanvasBounds::Canvas() const {
  if (empty_ || right_ - left_ > kMostAlignedSide || bottom_ - top_ > kMostAlignedSide) return std::nullopt;
  // Within the limit the anchor lies at most kMostAlignedSide from every
  // corner, so each value fits 32 bits.
  return AlignedCanvas{static_cast<int32_t>(right_ - left_), static_cast<int32_t>(bottom_ - top_),
                       static_cast<int32_t>(-left_), static_cast<int32_t>(-top_)};
}

Picture PlaceOnCanvas(const Picture& sprite, const AlignedCanvas& canvas) {
  Picture placed;
  placed.Kind = sprite.Kind;
  placed.Width = canvas.Width;
  placed.Height = canvas.Height;
  placed.BitDepth = sprite.BitDepth;
  placed.Palette = sprite.Palette;
  placed.PaletteChoice = sprite.PaletteChoice;
  placed.Extra1 = -canvas.AnchorX;
  placed.Extra2 = -canvas.AnchorY;
  placed.Pixels.assign(placed.RowBytes() * static_cast<size_t>(canvas.Height), 0);
  // Example: sprites 10x20 at (-5,-20) and 8x8 at (2,-4) give a 15x24 canvas with the anchor at
  // (5,20), so the first lands at (0,0) and the second at (7,16).
  const int32_t x = canvas.SpriteX(sprite.Extra1);
  const int32_t y = canvas.SpriteY(sprite.Extra2);
  for (int32_t row = 0; row < sprite.Height; ++row) {
    const auto source = sprite.Row(row);
    std::memcpy(placed.Pixels.data() + static_cast<size_t>(y + row) * placed.RowBytes() + static_cast<size_t>(x),
                source.data(), source.size());
  }
  return placed;
}

}  // namespace pixtrove
