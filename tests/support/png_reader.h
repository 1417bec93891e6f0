#pragma once
// Reads a PNG file back with libpng, exactly as stored: header, palette,
// transparency chunk and the rows, top row first, without any conversion.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixtrove::testing {

struct StoredPng {
  uint32_t Width = 0;
  uint32_t Height = 0;
  int BitDepth = 0;
  int ColourType = 0;               // PNG_COLOR_TYPE_*
  std::vector<uint8_t> Palette;     // red, green, blue per PLTE entry
  std::optional<std::vector<uint8_t>> Transparency;  // the tRNS alpha values, when present
  std::optional<std::array<int32_t, 2>> Offset;      // the oFFs chunk's x and y in pixels, when present
  std::vector<std::vector<uint8_t>> Rows;  // top row first, one byte per sample
};

// Throws std::runtime_error when libpng refuses the file.
StoredPng ReadStoredPng(const std::vector<uint8_t>& file);

}  // namespace pixtrove::testing
