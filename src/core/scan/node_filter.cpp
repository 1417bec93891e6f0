/*
 * Parses the filter box's text once into either a lower-case text or an inclusive range of
 * numbers. It then tests each node label against it: a range against the number the label ends
 * with, a text as a substring with case ignored.
 */
#include "core/scan/node_filter.h"

#include <algorithm>
#include <cctype>

#include "core/base/text.h"

namespace pixtrove {

namespace {

// Numbers past this many digits are no graphic's: they are matched as text.
constexpr size_t kLongestNumber = 9;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Only plain digits count, at most kLongestNumber of them, with spaces around them trimmed. A
// sign, an inner space or empty text gives nothing.
std::optional<int64_t> WholeNumber(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.size() > kLongestNumber ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

// The number a label ends with; none when it ends with no digit.
std::optional<int64_t> LabelNumber(std::string_view label) {
  size_t start = label.size();
  while (start > 0 && label[start - 1] >= '0' && label[start - 1] <= '9') --start;
  const std::string_view digits = label.substr(start);
  if (digits.empty()) return std::nullopt;
  // Leading zeros pad the numbers to one width; what is left decides.
  const size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  return WholeNumber(digits.substr(first));
}

}  // namespace

NodeFilter::NodeFilter(std::string_view typed) {
  typed = Trimmed(typed);
  if (const auto number = WholeNumber(typed)) {
    numbers_ = {*number, *number};
    return;
  }
  const size_t dash = typed.find('-');
  if (dash != std::string_view::npos) {
    const auto first = WholeNumber(typed.substr(0, dash));
    const auto last = WholeNumber(typed.substr(dash + 1));
    if (first && last) {
      // Ends may be typed in either order: "199-100" gives 100 to 199.
      numbers_ = {std::min(*first, *last), std::max(*first, *last)};
      return;
    }
  }
  // Anything else, such as "5-" or "a-b", is matched as text.
  text_.assign(typed);
  std::transform(text_.begin(), text_.end(), text_.begin(), AsciiLower);
}

bool NodeFilter::Matches(std::string_view label) const {
  if (numbers_) {
    const auto number = LabelNumber(label);
    return number && *number >= numbers_->first && *number <= numbers_->second;
  }
  std::string lower(label);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  return lower.find(text_) != std::string::npos;
}

}  // namespace pixtrove
