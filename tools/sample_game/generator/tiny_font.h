#pragma once
// The generator's own bitmap font: 5 x 7 dots for printable ASCII. Every
// text in the sample game (font glyphs, button labels, the title picture)
// is drawn from it.

#include <array>
#include <cstdint>
#include <string_view>

namespace pixtrove::samplegame {

constexpr int kTinyFontHeight = 7;

struct TinyGlyph {
  std::array<uint8_t, kTinyFontHeight> Rows{};  // bit 4 is the leftmost dot
  int Left = 0;                                 // first column in use
  int Width = 0;                                // columns in use (space: 3)
};

// The glyph of a printable ASCII code 32..126; any other code gets '?'.
TinyGlyph TinyFontGlyph(int code);

// The width in dots of a text, one blank dot between glyphs.
int TinyTextWidth(std::string_view text);

}  // namespace pixtrove::samplegame
