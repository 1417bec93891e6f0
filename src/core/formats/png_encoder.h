#pragma once
// PNG files in memory, written with libpng. The encoder knows nothing of the
// program's graphics: it takes a plain description of a picture (its size,
// its rows and, for 8 bits, its 256 colours) and returns the file's bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixtrove {

enum class PngPixels {
  kIndexed8,  // one palette index per pixel
  kBgr24,     // blue, green, red per pixel, as in a 24-bit BMP
};

struct PngPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  PngPixels Pixels = PngPixels::kIndexed8;
  // Height rows of Stride bytes each; the padding at a row's end is ignored.
  std::span<const uint8_t> Rows;
  int32_t Stride = 0;
  bool BottomUp = false;  // the first row in Rows is the picture's bottom row
  // Red, green, blue of the 256 palette entries (indexed pictures only). The
  // whole palette is written, in its order, whatever the pixels use.
  std::array<uint8_t, 768> Palette{};
  // Index 0 is the background and is written fully transparent; every other
  // entry stays opaque.
  bool IndexZeroTransparent = false;
  // A position in pixels for the picture, kept in the standard oFFs chunk:
  // a sprite's drawing offset, which engines and converters read from there.
  std::optional<std::array<int32_t, 2>> Offset;
};

// The deflate level and the row filters (libpng's PNG_FILTER_* bits).
struct PngCompression {
  int Level = 1;
  int Filters = 0x08;  // PNG_FILTER_NONE
};

// Pixel art compresses best without row filters: runs of one index are what
// deflate finds, and a filter turns them into differences it finds no better.
// The fastest deflate level loses little against the slower ones on such
// pictures: on the full sample game 14.6 MB at level 1, 14.2 MB at level 2,
// 13.1 MB at level 6 for two and a half times the time, and 15.2 MB with the
// Sub filter (BM_PngEncodeEveryGraphic compares them).
inline constexpr PngCompression kPngExportCompression{};

// The PNG file of the picture. Throws std::invalid_argument when the
// description does not hold together (size, stride or rows too short), and
// the "Out of memory" ProgramError when libpng fails.
std::vector<uint8_t> EncodePng(const PngPicture& picture, const PngCompression& compression = kPngExportCompression);

}  // namespace pixtrove
