#pragma once
// Reads a GIF file back with giflib's decoder, exactly as stored: the
// screen, the global colour map, and each image with its position, local
// colour map, graphic control fields and pixels, plus the loop count of the
// NETSCAPE2.0 application extension.

#include <cstdint>
#include <optional>
#include <vector>

namespace pixtrove::testing {

struct StoredGifImage {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::optional<std::vector<uint8_t>> LocalColours;  // red, green, blue per entry
  // The graphic control extension before the image, when there is one.
  bool HasControl = false;
  int Disposal = 0;
  int DelayCentiseconds = 0;
  int TransparentIndex = -1;  // -1: none
  std::vector<std::vector<uint8_t>> Rows;  // top row first, one index per pixel
};

struct StoredGif {
  int Width = 0, Height = 0;
  std::optional<std::vector<uint8_t>> GlobalColours;
  std::optional<int> LoopCount;  // from NETSCAPE2.0; 0 means forever
  std::vector<StoredGifImage> Images;
};

// Throws std::runtime_error when giflib refuses the file.
StoredGif ReadStoredGif(const std::vector<uint8_t>& file);

}  // namespace pixtrove::testing
