#pragma once
// Where a graphic lands in the picture view at a zoom factor: how much of it
// fits, how big that part is drawn, and the scroll bars that pan over the
// rest. Pure arithmetic, so every worked example can be checked without a
// window.

#include <cstdint>

namespace pixtrove {

// The picture is drawn at (5, 5); the margin is left at the left and top only.
inline constexpr int32_t kDisplayMargin = 5;

struct ScrollSetup {
  bool Enabled = false;
  int32_t Maximum = 0;
  int32_t LargeChange = 0;
  int32_t SmallChange = 0;
};

struct DisplayGeometry {
  int32_t SourceWidth = 0;   // surface pixels shown
  int32_t SourceHeight = 0;
  int32_t DestWidth = 0;     // view pixels they cover
  int32_t DestHeight = 0;
  ScrollSetup Horizontal;
  ScrollSetup Vertical;
};

// width x height graphic, zoom in percent, view box size in pixels.
DisplayGeometry ComputeDisplayGeometry(int32_t width, int32_t height, int32_t zoom_percent, int32_t box_width,
                                       int32_t box_height);

}  // namespace pixtrove
