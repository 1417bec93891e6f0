#pragma once
// A picture file of the user's (a sprite edited in a paint program), as the
// BMP and PNG readers give it: its pixels as the file holds them, indexed
// or in colour, or the reason the file cannot be taken. Nothing here knows
// the game's palettes; the colour mapping decides what the pixels become.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pixtrove {

// The largest side a picture may have: a sprite's width and height are
// signed 16-bit numbers in its archive.
inline constexpr int32_t kMostPictureSide = 32767;

struct PictureColour {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  uint8_t Alpha = 255;  // 255 opaque; a PNG's transparency chunk lowers it
};

struct LoadedPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  bool Indexed = false;
  // Top row first, x fastest: one palette index per pixel when indexed,
  // else red, green, blue and alpha per pixel.
  std::vector<uint8_t> Pixels;
  // Indexed only: the file's colours in its order, as many as it holds
  // (every pixel's index lies below their count).
  std::vector<PictureColour> Palette;
};

enum class PictureFault {
  kNotAPicture,  // neither BMP nor PNG
  kTruncated,    // the file ends before its pixels do
  kSixteenBit,   // 16 bits per channel (PNG) or per pixel (BMP)
  kInterlaced,   // an interlaced PNG
  kTooLarge,     // a side beyond kMostPictureSide
  kNoWidth,      // a width or height of 0
  kUnsupported,  // a valid file of a kind not taken (compressed BMP, ...)
  kDamaged,      // the file contradicts itself
};

struct PictureRejection {
  PictureFault Fault = PictureFault::kDamaged;
  std::string Reason;  // in a few words, for "<file>: <reason>"
};

using PictureRead = std::variant<LoadedPicture, PictureRejection>;

}  // namespace pixtrove

namespace pixtrove {

// The rejection of a picture of that size: a side of 0, or one beyond
// kMostPictureSide; nothing when the size can be a sprite's.
std::optional<PictureRejection> CheckPictureSize(int64_t width, int64_t height);

// The rectangle of picture at x, y of width by height, which lies inside it.
LoadedPicture CropPicture(const LoadedPicture& picture, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace pixtrove
