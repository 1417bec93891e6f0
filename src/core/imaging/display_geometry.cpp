/*
 * Splits the zoomed graphic into the part the view box can show and a scroll bar over the rest,
 * one axis at a time.
 */
#include "core/imaging/display_geometry.h"

#include "core/base/numbers.h"

namespace pixtrove {

namespace {

// One axis: the part of the extent that fits and the scroll bar over the rest.
int32_t FitAxis(int32_t start, int32_t size, double zoom, int32_t box, ScrollSetup& scroll) {
  scroll = ScrollSetup{};
  scroll.Minimum = start;
  scroll.Maximum = start;
  const int32_t zoomed = RoundToInt32(zoom * size);
  // The margin is taken once, as the picture is offset at the left and top only. Example: 400
  // pixels at 200% in a 505-pixel box do not fit (800 > 500), so 250 are shown, the bar runs from
  // start to start + 150, paging 250 and stepping 26.
  if (box - kDisplayMargin >= zoomed) return size;
  const int32_t source = RoundToInt32((box - kDisplayMargin) / zoom);
  scroll.Enabled = true;
  scroll.Maximum = start + size - source;
  scroll.LargeChange = source;
  scroll.SmallChange = RoundToInt32(source / 10.0) + 1;
  return source;
}

}  // namespace

DisplayGeometry ComputeDisplayGeometry(const ViewExtent& extent, int32_t zoom_percent, int32_t box_width,
                                       int32_t box_height) {
  DisplayGeometry g;
  const double zoom = zoom_percent / 100.0;
  g.SourceWidth = FitAxis(extent.Left, extent.Width, zoom, box_width, g.Horizontal);
  g.SourceHeight = FitAxis(extent.Top, extent.Height, zoom, box_height, g.Vertical);
  g.DestWidth = RoundToInt32(zoom * g.SourceWidth);
  g.DestHeight = RoundToInt32(zoom * g.SourceHeight);
  return g;
}

}  // namespace pixtrove
