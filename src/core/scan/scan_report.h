#pragma once
// The counts of the scan report; they equal the numbers of nodes of each
// group of the graphic tree.

#include <cstdint>

namespace pixtrove {

struct GameData;

struct ScanCounts {
  int32_t FilesFound = 0;
  int32_t Palettes = 0;
  int32_t Fonts = 0;
  int32_t Textures = 0;
  int32_t Images = 0;
  int32_t Total = 0;
};

ScanCounts CountScanReport(const GameData& game);

}  // namespace pixtrove
