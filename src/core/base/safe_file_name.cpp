#include "core/base/safe_file_name.h"

#include <algorithm>

namespace pixtrove {

std::string SafeFileName(std::string_view text) {
  constexpr char kReplacement = '_';
  std::string name(text);
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, kReplacement);
  if (name == "." || name == "..") name.assign(name.size(), kReplacement);
  return name;
}

}  // namespace pixtrove
