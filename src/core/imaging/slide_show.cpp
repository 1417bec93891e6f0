#include "core/imaging/slide_show.h"

#include <algorithm>

namespace pixtrove {

SlideShowRange ComputeSlideShowRange(int32_t selected_node, int32_t count, int32_t node_count) {
  SlideShowRange range;
  range.First = selected_node > 0 ? selected_node : kFirstGraphicNode;
  // In 64 bits: a hand-edited count near the 32-bit limit must not wrap.
  const int64_t last = static_cast<int64_t>(range.First) + count;
  range.Last = static_cast<int32_t>(std::min<int64_t>(last, node_count));
  return range;
}

}  // namespace pixtrove
