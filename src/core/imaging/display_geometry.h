#pragma once
// Where a graphic lands in the picture view at a zoom factor: how much of it
// fits, how big that part is drawn, and the scroll bars that pan over the
// rest. Pure arithmetic, so every worked example can be checked without a
// window.

#include <cstdint>

namespace pixtrove {

// The picture is drawn at (5, 5); the margin is left at the left and top only.
inline constexpr int32_t kDisplayMargin = 5;

// The part of the graphic's plane the view pans over, in graphic pixels from
// the graphic's top-left corner: the graphic itself, or more of the plane
// around it (a sprite's anchor point can lie outside the sprite).
struct ViewExtent {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// A scroll bar's value is the graphic pixel at the view's left (or top) edge.
struct ScrollSetup {
  bool Enabled = false;
  int32_t Minimum = 0;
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

// The extent of the plane shown, zoom in percent, view box size in pixels.
// A bar with nothing to scroll keeps its value at the extent's edge.
DisplayGeometry ComputeDisplayGeometry(const ViewExtent& extent, int32_t zoom_percent, int32_t box_width,
                                       int32_t box_height);

}  // namespace pixtrove
