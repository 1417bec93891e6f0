#include "core/imaging/display_geometry.h"

#include "core/base/numbers.h"

namespace pixtrove {

namespace {

// One axis: the part of the graphic that fits and the scroll bar over the rest.
int32_t FitAxis(int32_t size, double zoom, int32_t box, ScrollSetup& scroll) {
  const int32_t zoomed = RoundToInt32(zoom * size);
  if (box - kDisplayMargin >= zoomed) {
    scroll = ScrollSetup{};
    return size;
  }
  const int32_t source = RoundToInt32((box - kDisplayMargin) / zoom);
  scroll.Enabled = true;
  scroll.Maximum = size - source;
  scroll.LargeChange = source;
  scroll.SmallChange = RoundToInt32(source / 10.0) + 1;
  return source;
}

}  // namespace

DisplayGeometry ComputeDisplayGeometry(int32_t width, int32_t height, int32_t zoom_percent, int32_t box_width,
                                       int32_t box_height) {
  DisplayGeometry g;
  const double zoom = zoom_percent / 100.0;
  g.SourceWidth = FitAxis(width, zoom, box_width, g.Horizontal);
  g.SourceHeight = FitAxis(height, zoom, box_height, g.Vertical);
  g.DestWidth = RoundToInt32(zoom * g.SourceWidth);
  g.DestHeight = RoundToInt32(zoom * g.SourceHeight);
  return g;
}

}  // namespace pixtrove
