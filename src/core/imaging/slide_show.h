#pragma once
// Which tree nodes a slide show steps through. The loop itself belongs to the
// window, which owns the tree and the stop button.

#include <cstdint>

namespace pixtrove {

// Graphic nodes start here; 1 to 5 are the root and the four categories.
inline constexpr int32_t kFirstGraphicNode = 6;

struct SlideShowRange {
  int32_t First = 0;
  int32_t Last = 0;  // inclusive; below First when the tree is empty
};

// From the selected node (0 when none is selected, which starts at the first
// graphic) over `count` nodes after it, cut at the tree's last node.
SlideShowRange ComputeSlideShowRange(int32_t selected_node, int32_t count, int32_t node_count);

}  // namespace pixtrove
