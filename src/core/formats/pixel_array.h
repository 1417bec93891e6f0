#pragma once
// A two-dimensional array of 8-bit palette indices, x running fastest and
// y = 0 the top row: the form in which decoded graphics wait to be shown.

#include <cstdint>
#include <vector>

namespace pixtrove {

struct PixelArray {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Bytes;

  PixelArray() = default;
  PixelArray(int32_t width, int32_t height)
      : Width(width), Height(height), Bytes(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  uint8_t& At(int32_t x, int32_t y) { return Bytes[static_cast<size_t>(y) * Width + x]; }
  uint8_t At(int32_t x, int32_t y) const { return Bytes[static_cast<size_t>(y) * Width + x]; }
};

}  // namespace pixtrove
