/*
 * Compares text letter-case-blind over ASCII letters only, and writes a colour as "#RRGGBB" text.
 */
#include "core/base/text.h"

#include <array>
#include <cstdio>

namespace pixtrove {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

std::string HexColour(uint8_t red, uint8_t green, uint8_t blue) {
  // Eight chars: '#', six hex digits and the terminating null that snprintf writes.
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02X%02X%02X", red, green, blue);
  return text.data();
}

}  // namespace pixtrove
