#pragma once
// A sprite's anchor point, the spot the game places the sprite by (for a
// figure, its feet): the sprite's top-left corner is drawn at (Extra1,
// Extra2) from it, so the anchor is the graphic pixel at (-Extra1, -Extra2).
// Here is where View > Show Origin marks it and how far the view then pans.

#include <cstdint>
#include <optional>

#include "core/imaging/display_geometry.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

// The farthest, in graphic pixels, an anchor may lie outside its sprite and
// still be marked. The offsets are the archive's own 32-bit values; an anchor
// thousands of pixels away is none a game draws by, and taking it in would
// leave the sprite a speck in a scroll range of empty plane.
inline constexpr int32_t kOriginReach = 4096;

struct GraphicPixel {
  int32_t X = 0;
  int32_t Y = 0;
};

struct OriginPlacement {
  std::optional<GraphicPixel> Anchor;  // none when beyond kOriginReach
  ViewExtent Extent;                   // the sprite, grown to take the anchor in
};

// The anchor of a width x height sprite drawn at offset (extra1, extra2).
OriginPlacement PlaceOrigin(int32_t width, int32_t height, int32_t extra1, int32_t extra2);

// The same for the graphic on show: a sprite's anchor while View > Show
// Origin is checked; otherwise no anchor and the graphic's own extent.
OriginPlacement PlaceOriginOnShow(const Viewer& viewer);

// Along one axis, the view pixel under the centre of graphic pixel `pixel`
// when the source_size pixels from source_start are drawn dest_size view
// pixels wide from dest_start, the scale the picture itself is drawn at.
// Pixels far outside the view come back clamped to the 32-bit range.
int32_t ViewPixelOf(int32_t pixel, int32_t source_start, int32_t source_size, int32_t dest_start, int32_t dest_size);

}  // namespace pixtrove
