#pragma once
// PNG files of every kind a paint program may save, written with libpng as
// they are described: any colour type, bit depth and interlacing, rows as
// libpng takes them. The program's own encoder writes only what it needs.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixtrove::testing {

struct TestPng {
  uint32_t Width = 1;
  uint32_t Height = 1;
  int ColourType = 2;  // PNG_COLOR_TYPE_*
  int BitDepth = 8;
  bool Interlaced = false;
  std::vector<std::vector<uint8_t>> Rows;  // top row first, packed as the file stores them
  std::vector<uint8_t> Palette;            // red, green, blue per entry (palette pictures)
  std::optional<std::vector<uint8_t>> Transparency;  // tRNS alpha per palette entry
  std::optional<std::array<uint16_t, 3>> TransparentColour;  // tRNS colour of an RGB picture
};

std::vector<uint8_t> WriteTestPng(const TestPng& png);

}  // namespace pixtrove::testing
