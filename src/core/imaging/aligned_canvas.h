#pragma once
// Frames aligned by their drawing offsets. A sprite's offset says where its
// top-left corner lies from the point the game anchors it at (a figure's
// feet, an object's middle). Put on one canvas per archive, around one
// common anchor, the frames of an animation stand still relative to each
// other, so they can be played or stacked without jitter.

#include <cstdint>
#include <optional>

#include "core/imaging/picture.h"

namespace pixtrove {

// A larger canvas would come from offsets no game uses (damage, or a file
// made to exhaust memory); its archive is then left unaligned.
inline constexpr int64_t kMostAlignedSide = 16384;

// The canvas of an archive: the union of its sprites' rectangles placed
// around their common anchor, which lies at (AnchorX, AnchorY) on it.
struct AlignedCanvas {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;

  // Where a sprite with that offset has its top-left corner on the canvas.
  int32_t SpriteX(int32_t extra1) const { return AnchorX + extra1; }
  int32_t SpriteY(int32_t extra2) const { return AnchorY + extra2; }
};

// Gathers the sprites' rectangles one by one; sprites without pixels add
// nothing. The sums are 64-bit: any 32-bit offset is taken as it is.
class CanvasBounds {
 public:
  void Add(int32_t width, int32_t height, int32_t extra1, int32_t extra2);
  // Nothing when no sprite had pixels, or the union is wider or taller than
  // kMostAlignedSide.
  std::optional<AlignedCanvas> Canvas() const;

 private:
  bool empty_ = true;
  int64_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// The 8-bit sprite on the canvas, index 0 around it; the picture keeps the
// sprite's kind and colours, and its offset becomes the canvas's own (its
// top-left corner from the anchor). The sprite must lie inside the canvas.
Picture PlaceOnCanvas(const Picture& sprite, const AlignedCanvas& canvas);

}  // namespace pixtrove
