/*
 * Tests EncodePng by encoding a PngPicture and parsing the bytes back with ReadStoredPng. A
 * PngPicture gives width, height, row bytes with a stride, a bottom-up flag, the pixel kind, and
 * for indexed pictures a palette and whether index 0 is transparent. Indexed pictures should
 * become 8-bit palette PNGs carrying the whole palette, plus a single transparency value when
 * index 0 is transparent. Blue-green-red pictures should become RGB. Descriptions that do not hold
 * together must throw std::invalid_argument.
 */
#include "core/formats/png_encoder.h"

#include <png.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "support/png_reader.h"

namespace pixtrove {
namespace {

using testing::ReadStoredPng;
using testing::StoredPng;

// A palette whose entries all differ, so that an entry out of place shows.
std::array<uint8_t, 768> DistinctPalette() {
  // Red rises with the index, green falls, and blue is the index XOR 0x55, so entry 1 is 1, 254,
  // 84.
  std::array<uint8_t, 768> palette{};
  for (size_t i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<uint8_t>(i);
    palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
    palette[3 * i + 2] = static_cast<uint8_t>(i ^ 0x55);
  }
  return palette;
}

TEST(EncodePng, IndexedPicturesKeepEveryIndexAndTheWholePaletteInOrder) {
  // 3 x 2 pixels in rows of 4 bytes; the padding byte (0xEE) is no pixel.
  const std::vector<uint8_t> rows = {0, 1, 2, 0xEE,  //
                                     3, 0, 255, 0xEE};
  // Every combination of row order and index-zero transparency.
  const struct {
    bool bottom_up;
    bool transparent;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    PngPicture picture;
    picture.Width = 3;
    picture.Height = 2;
    picture.Rows = rows;
    picture.Stride = 4;
    picture.BottomUp = c.bottom_up;
    picture.Palette = DistinctPalette();
    picture.IndexZeroTransparent = c.transparent;
    const StoredPng png = ReadStoredPng(EncodePng(picture));
    SCOPED_TRACE(::testing::Message() << "bottom-up " << c.bottom_up << ", transparent " << c.transparent);
    EXPECT_EQ(png.Width, 3u);
    EXPECT_EQ(png.Height, 2u);
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_PALETTE);
    const auto palette = DistinctPalette();
    // All 256 entries are expected, in order, although the pixels use only indices 0 to 3 and 255.
    EXPECT_EQ(png.Palette, std::vector<uint8_t>(palette.begin(), palette.end()));
    if (c.transparent) {
      // Exactly one alpha value: index 0 transparent, all others opaque.
      ASSERT_TRUE(png.Transparency.has_value());
      EXPECT_EQ(*png.Transparency, std::vector<uint8_t>{0});
    } else {
      EXPECT_FALSE(png.Transparency.has_value());
    }
    const std::vector<uint8_t> first = {0, 1, 2}, second = {3, 0, 255};
    // Bottom-up rows are stored bottom row first, so the second stored row becomes the PNG's
    // first.
    EXPECT_EQ(png.Rows[0], c.bottom_up ? second : first);
    EXPECT_EQ(png.Rows[1], c.bottom_up ? first : second);
  }
}

TEST(EncodePng, BgrPicturesBecomeRedGreenBlue) {
  // 2 x 2 pixels, blue-green-red, rows of 8 bytes, stored bottom row first.
  const std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE,  //
                                     7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
  PngPicture picture;
  picture.Width = 2;
  picture.Height = 2;
  picture.Pixels = PngPixels::kBgr24;
  picture.Rows = rows;
  picture.Stride = 8;
  picture.BottomUp = true;
  const StoredPng png = ReadStoredPng(EncodePng(picture));
  EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(png.BitDepth, 8);
  EXPECT_TRUE(png.Palette.empty());
  EXPECT_FALSE(png.Transparency.has_value());
  // The second stored row comes first and each pixel's bytes are reversed, so 7, 8, 9 becomes 9,
  // 8, 7.
  EXPECT_EQ(png.Rows[0], (std::vector<uint8_t>{9, 8, 7, 12, 11, 10}));
  EXPECT_EQ(png.Rows[1], (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(EncodePng, RefusesDescriptionsThatDoNotHoldTogether) {
  // Each case hands over only its first row_bytes of these zero bytes.
  const std::vector<uint8_t> rows(64);
  // A stride of 4 is short of 5 indexed pixels and of 2 three-byte pixels, and 3 rows of 4 need 12
  // bytes where only 11 are given.
  const struct {
    const char* fault;
    int32_t width, height, stride;
    PngPixels pixels;
    size_t row_bytes;
  } cases[] = {
      {"no width", 0, 2, 4, PngPixels::kIndexed8, 8},
      {"negative height", 2, -1, 4, PngPixels::kIndexed8, 8},
      {"rows shorter than the width", 5, 2, 4, PngPixels::kIndexed8, 8},
      {"rows shorter than three bytes a pixel", 2, 2, 4, PngPixels::kBgr24, 8},
      {"fewer bytes than rows", 4, 3, 4, PngPixels::kIndexed8, 11},
  };
  for (const auto& c : cases) {
    PngPicture picture;
    picture.Width = c.width;
    picture.Height = c.height;
    picture.Stride = c.stride;
    picture.Pixels = c.pixels;
    picture.Rows = std::span<const uint8_t>(rows).first(c.row_bytes);
    EXPECT_THROW(EncodePng(picture), std::invalid_argument) << c.fault;
  }
}

}  // namespace
}  // namespace pixtrove
