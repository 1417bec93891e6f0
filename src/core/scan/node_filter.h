#pragma once
// What the filter box above the tree asks for: text in a node's label,
// letter case ignored ("palette"), a graphic's number ("512"), or a range of
// numbers ("100-199"). A graphic's number is the one its label ends with,
// as the tree and the file names show it ("Image 00512").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pixtrove {

class NodeFilter {
 public:
  NodeFilter() = default;
  explicit NodeFilter(std::string_view typed);

  // Nothing typed (or only spaces): every node shows.
  bool Empty() const { return text_.empty() && !numbers_; }
  bool Matches(std::string_view label) const;

 private:
  std::string text_;  // lower case
  std::optional<std::pair<int64_t, int64_t>> numbers_;  // first and last, both included
};

}  // namespace pixtrove
