#include "core/imaging/origin_mark.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/catalog.h"

namespace pixtrove {

namespace {

struct AxisPlacement {
  std::optional<int32_t> Anchor;
  int32_t Start = 0;
  int32_t Size = 0;
};

// One axis of a sprite `size` pixels long drawn at `extra` from its anchor.
// The sums are 64-bit: the negation of INT32_MIN does not fit 32 bits.
AxisPlacement PlaceAxis(int32_t size, int32_t extra) {
  const int64_t anchor = -static_cast<int64_t>(extra);
  if (anchor < -kOriginReach || anchor >= static_cast<int64_t>(size) + kOriginReach) return {std::nullopt, 0, size};
  const int64_t start = std::min<int64_t>(0, anchor);
  const int64_t end = std::max<int64_t>(size, anchor + 1);
  return {static_cast<int32_t>(anchor), static_cast<int32_t>(start), static_cast<int32_t>(end - start)};
}

}  // namespace

OriginPlacement PlaceOrigin(int32_t width, int32_t height, int32_t extra1, int32_t extra2) {
  const AxisPlacement x = PlaceAxis(width, extra1);
  const AxisPlacement y = PlaceAxis(height, extra2);
  // Marked only when near on both axes; otherwise the view stays on the sprite.
  if (!x.Anchor || !y.Anchor) return {std::nullopt, {0, 0, width, height}};
  return {GraphicPixel{*x.Anchor, *y.Anchor}, {x.Start, y.Start, x.Size, y.Size}};
}

OriginPlacement PlaceOriginOnShow(const Viewer& viewer) {
  const GraphicSurface& shown = viewer.CurrentGraphic;
  if (!shown.Exists) return {};
  const Picture& picture = shown.Graphic;
  // Only sprites are drawn by an anchor; the other kinds keep offsets of 0.
  if (!viewer.ShowOrigin || picture.Kind != GraphicKind::Image) {
    return {std::nullopt, {0, 0, picture.Width, picture.Height}};
  }
  return PlaceOrigin(picture.Width, picture.Height, picture.Extra1, picture.Extra2);
}

int32_t ViewPixelOf(int32_t pixel, int32_t source_start, int32_t source_size, int32_t dest_start, int32_t dest_size) {
  if (source_size <= 0) return dest_start;
  const double scale = static_cast<double>(dest_size) / source_size;
  const double centre =
      dest_start + std::floor((static_cast<double>(pixel) - source_start + 0.5) * scale);
  return static_cast<int32_t>(std::clamp<double>(centre, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

}  // namespace pixtrove
