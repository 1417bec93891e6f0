#pragma once
// Which tree nodes a slide show steps through. The loop itself belongs to the
// window, which owns the tree and the stop button.

#include <cstdint>

#include "core/base/catalog.h"

namespace pixtrove {

struct SlideShowRange {
  int32_t First = 0;
  int32_t Last = 0;  // inclusive; below First when the tree is empty
};

// From the selected node (0 when none is selected, which starts at the first
// graphic) over `count` nodes after it, cut at the tree's last node.
SlideShowRange ComputeSlideShowRange(int32_t selected_node, int32_t count, int32_t node_count);

}  // namespace pixtrove
