/*
 * Tests ReadPictureFile, which turns BMP or PNG file bytes into a variant holding either a
 * LoadedPicture or a PictureRejection with a PictureFault and a reason. BMP files are built field
 * by field from BmpFields by Bmp. PNG files are written by testing::WriteTestPng and are sometimes
 * patched at fixed header offsets. One test maps each bad file to its fault. The others check that
 * indexed pictures keep their indices, top row first, along with their colour table, and that
 * other kinds come out as red, green, blue, alpha bytes.
 */
#include "core/formats/picture_reader.h"

#include <png.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/byte_writer.h"
#include "support/png_writer.h"

namespace pixtrove {
namespace {

using Bytes = std::vector<uint8_t>;

// Defaults describe an uncompressed 2 x 2, 8-bit picture with a 40-byte header, stored bottom row
// first because the height is positive.
struct BmpFields {
  uint32_t HeaderSize = 40;
  int32_t Width = 2;
  int32_t Height = 2;
  uint16_t BitCount = 8;
  uint32_t Compression = 0;
  uint32_t ColoursUsed = 0;
  std::vector<uint32_t> Masks;  // after the fields of a 40-byte header, or inside a longer one
  Bytes Table;                  // colour table, 4 bytes (blue, green, red, 0) per entry
  Bytes Rows;                   // the pixel rows as stored, each padded to 4 bytes
};

// A BMP file made field by field.
Bytes Bmp(const BmpFields& f) {
  // Masks sit inside the header when it is longer than 40 bytes and so count in HeaderSize;
  // otherwise they follow the header and push the table and rows back. With 40 bytes and 3 masks
  // the rows start at 14 + 40 + 12 + table bytes. With 108 bytes and 4 masks the 16 mask bytes are
  // part of the 108, and 52 zero bytes fill the rest.
  const uint32_t masks = static_cast<uint32_t>(f.Masks.size() * 4);
  const uint32_t in_header = f.HeaderSize > 40 ? masks : 0;
  const uint32_t after_header = f.HeaderSize > 40 ? 0 : masks;
  // 14 is the size of the file header at offsets 0 to 13.
  const uint32_t data = 14 + f.HeaderSize + after_header + static_cast<uint32_t>(f.Table.size());
  ByteWriter w;
  w.u16le(uint16_t{0x4D42});                                 // 0: type, "BM"
  w.u32le(data + static_cast<uint32_t>(f.Rows.size()));      // 2: file size
  w.u32le(0u);                                                // 6: reserved
  w.u32le(data);                                             // 10: offset of the rows
  w.u32le(f.HeaderSize);                                     // 14: header size
  w.u32le(static_cast<uint32_t>(f.Width));                   // 18: width
  w.u32le(static_cast<uint32_t>(f.Height));                  // 22: height (negative: top-down)
  w.u16le(uint16_t{1});                                               // 26: planes
  w.u16le(f.BitCount);                                       // 28: bits per pixel
  w.u32le(f.Compression);                                    // 30: compression
  w.u32le(static_cast<uint32_t>(f.Rows.size()));             // 34: image size
  w.u32le(0u);                                                // 38: horizontal resolution
  w.u32le(0u);                                                // 42: vertical resolution
  w.u32le(f.ColoursUsed);                                    // 46: colours used
  w.u32le(0u);                                                // 50: important colours
  for (const uint32_t mask : f.Masks) w.u32le(mask);         // 54: masks
  for (uint32_t i = 40 + in_header; i < f.HeaderSize; ++i) w.u8(uint8_t{0});  // the rest of a longer header
  w.bytes(f.Table);
  w.bytes(f.Rows);
  return w.Take();
}

// Four colours: 0 black, 1 red, 2 green, 3 blue.
Bytes FourColours() { return {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}; }

// 2 x 2, 8 bits: bottom row 2 3, top row 0 1 (each row padded to 4 bytes).
BmpFields Indexed2x2() {
  BmpFields f;
  f.ColoursUsed = 4;
  f.Table = FourColours();
  f.Rows = {2, 3, 0, 0, 0, 1, 0, 0};
  return f;
}

Bytes Png(testing::TestPng png) { return testing::WriteTestPng(png); }

// One row of two pixels, the second fully transparent.
testing::TestPng Rgba2x1() {
  testing::TestPng png;
  png.Width = 2;
  png.ColourType = PNG_COLOR_TYPE_RGB_ALPHA;
  png.Rows = {{10, 20, 30, 255, 40, 50, 60, 0}};
  return png;
}

// Writes the value big-endian at the offset, as PNG stores its header fields: 40000 becomes 0, 0,
// 156, 64.
Bytes PatchedU32be(Bytes bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
  return bytes;
}

struct BadCase {
  const char* name;
  Bytes file;
  PictureFault fault;
};

TEST(PictureReader, RefusesEachBadFileWithItsReason) {
  // Each variant changes one thing in the good 2 x 2 picture. beyond_table keeps two table entries
  // although the rows use indices 2 and 3. odd_masks asks for 32-bit bit fields with 5-6-5 masks
  // over 16 bytes of rows.
  BmpFields sixteen = Indexed2x2();
  sixteen.BitCount = 16;
  BmpFields rle = Indexed2x2();
  rle.Compression = 1;
  BmpFields no_width = Indexed2x2();
  no_width.Width = 0;
  BmpFields no_height = Indexed2x2();
  no_height.Height = 0;
  BmpFields wide = Indexed2x2();
  wide.Width = 32768;
  BmpFields beyond_table = Indexed2x2();
  beyond_table.ColoursUsed = 2;
  beyond_table.Table.resize(8);
  BmpFields odd_masks = Indexed2x2();
  odd_masks.BitCount = 32;
  odd_masks.Compression = 3;
  odd_masks.Masks = {0xF800, 0x07E0, 0x001F};
  odd_masks.Table.clear();
  odd_masks.ColoursUsed = 0;
  odd_masks.Rows.assign(16, 0);
  BmpFields odd_header = Indexed2x2();
  odd_header.HeaderSize = 64;
  const Bytes bmp = Bmp(Indexed2x2());

  testing::TestPng sixteen_png = Rgba2x1();
  sixteen_png.BitDepth = 16;
  sixteen_png.Rows = {Bytes(16, 7)};
  testing::TestPng interlaced = Rgba2x1();
  interlaced.Interlaced = true;
  // The header's width is at offset 16, its height at 20 (big-endian).
  const Bytes png = Png(Rgba2x1());
  // Rows of 1200 bytes are 300 RGBA pixels, so cutting the file in half lands inside the pixel
  // data.
  testing::TestPng large = Rgba2x1();
  large.Width = 300;
  large.Height = 300;
  large.Rows.assign(300, Bytes(1200, 9));
  const Bytes large_png = Png(large);

  // A zero height is expected to give the same kNoWidth fault as a zero width. The PNG header
  // checksum covers width and height, so the patched PNG sizes also leave it stale. Those cases
  // still expect the size fault: kTooLarge for 40000, kNoWidth for 0 and kTruncated for 30000.
  // Zeroing the checksum itself, at offset 29 just after the 13 header bytes from 16, gives
  // kDamaged.
  const BadCase cases[] = {
      {"a text file", {'h', 'e', 'l', 'l', 'o'}, PictureFault::kNotAPicture},
      {"an empty file", {}, PictureFault::kNotAPicture},
      {"BMP cut inside its headers", Bytes(bmp.begin(), bmp.begin() + 20), PictureFault::kTruncated},
      {"BMP cut inside its pixels", Bytes(bmp.begin(), bmp.end() - 3), PictureFault::kTruncated},
      {"BMP of 16 bits", Bmp(sixteen), PictureFault::kSixteenBit},
      {"BMP run-length compressed", Bmp(rle), PictureFault::kUnsupported},
      {"BMP of width 0", Bmp(no_width), PictureFault::kNoWidth},
      {"BMP of height 0", Bmp(no_height), PictureFault::kNoWidth},
      {"BMP 32768 pixels wide", Bmp(wide), PictureFault::kTooLarge},
      {"BMP pixel beyond its colour table", Bmp(beyond_table), PictureFault::kDamaged},
      {"BMP with 5-6-5 bit fields", Bmp(odd_masks), PictureFault::kUnsupported},
      {"BMP with a 64-byte header", Bmp(odd_header), PictureFault::kUnsupported},
      {"PNG of 16 bits per channel", Png(sixteen_png), PictureFault::kSixteenBit},
      {"PNG interlaced", Png(interlaced), PictureFault::kInterlaced},
      {"PNG signature only", Bytes(png.begin(), png.begin() + 8), PictureFault::kTruncated},
      {"PNG cut inside its pixels", Bytes(large_png.begin(), large_png.begin() + large_png.size() / 2),
       PictureFault::kTruncated},
      {"PNG 40000 pixels wide", PatchedU32be(png, 16, 40000), PictureFault::kTooLarge},
      {"PNG of width 0", PatchedU32be(png, 16, 0), PictureFault::kNoWidth},
      {"PNG of 30000 x 30000 in a few bytes", PatchedU32be(PatchedU32be(png, 16, 30000), 20, 30000),
       PictureFault::kTruncated},
      {"PNG with a broken header checksum", PatchedU32be(png, 29, 0), PictureFault::kDamaged},
  };
  // Every case must be a rejection with a non-empty reason, and on a wrong fault the reason is
  // printed.
  for (const BadCase& c : cases) {
    const PictureRead read = ReadPictureFile(c.file);
    const auto* rejected = std::get_if<PictureRejection>(&read);
    ASSERT_NE(rejected, nullptr) << c.name;
    EXPECT_EQ(rejected->Fault, c.fault) << c.name << ": " << rejected->Reason;
    EXPECT_FALSE(rejected->Reason.empty()) << c.name;
  }
}

// A rejection is recorded as a test failure, after which std::get throws std::bad_variant_access.
LoadedPicture Read(const Bytes& file) {
  PictureRead read = ReadPictureFile(file);
  if (const auto* rejected = std::get_if<PictureRejection>(&read)) ADD_FAILURE() << rejected->Reason;
  return std::get<LoadedPicture>(read);
}

// The rows are stored bottom row first, so the top row 0 1 comes first in Pixels; table entries
// get alpha 255 even though their fourth byte is 0.
TEST(PictureReader, IndexedBmpKeepsItsIndicesTopRowFirstAndItsColourTable) {
  const LoadedPicture picture = Read(Bmp(Indexed2x2()));
  EXPECT_TRUE(picture.Indexed);
  EXPECT_EQ(picture.Width, 2);
  EXPECT_EQ(picture.Height, 2);
  EXPECT_EQ(picture.Pixels, (Bytes{0, 1, 2, 3}));
  ASSERT_EQ(picture.Palette.size(), 4u);
  EXPECT_EQ(picture.Palette[1].Red, 255);
  EXPECT_EQ(picture.Palette[3].Blue, 255);
  EXPECT_EQ(picture.Palette[3].Alpha, 255);

  BmpFields top_down = Indexed2x2();
  // A negative height means the rows are stored top row first, so the same bytes read as 2 3 above
  // 0 1.
  top_down.Height = -2;
  EXPECT_EQ(Read(Bmp(top_down)).Pixels, (Bytes{2, 3, 0, 1}));
}

TEST(PictureReader, BmpOfFewerBitsUnpacksEachIndex) {
  BmpFields four = Indexed2x2();
  four.BitCount = 4;
  four.Width = 3;
  four.Height = 1;
  four.Rows = {0x12, 0x30, 0, 0};  // 1, 2, 3 and a padding nibble
  EXPECT_EQ(Read(Bmp(four)).Pixels, (Bytes{1, 2, 3}));

  // One-bit indices take the most significant bit first: 0b10100000 gives 1, 0, 1, 0, 0, 0, 0, 0
  // and the first two bits of 0b01000000 give 0, 1. Eight table bytes make the two entries those
  // indices need.
  BmpFields one = Indexed2x2();
  one.BitCount = 1;
  one.ColoursUsed = 2;
  one.Table.resize(8);
  one.Width = 10;
  one.Height = 1;
  one.Rows = {0b10100000, 0b01000000, 0, 0};
  EXPECT_EQ(Read(Bmp(one)).Pixels, (Bytes{1, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
}

// 24-bit pixels are blue, green, red and gain alpha 255. A 32-bit file has alpha only when a
// 108-byte header with bit fields gives it a mask. The masks apply to the pixel read as a
// little-endian value, so with 0xFF000000 for alpha the fourth byte, 100, becomes the alpha.
TEST(PictureReader, ColourBmpGivesRedGreenBlueAndAlphaOnlyWhereTheFileHasIt) {
  BmpFields rgb;
  rgb.BitCount = 24;
  rgb.Width = 1;
  rgb.Height = 1;
  rgb.Rows = {30, 20, 10, 0};  // blue, green, red, padding
  EXPECT_EQ(Read(Bmp(rgb)).Pixels, (Bytes{10, 20, 30, 255}));

  BmpFields unused_byte = rgb;
  unused_byte.BitCount = 32;
  unused_byte.Rows = {30, 20, 10, 0};  // the fourth byte is no alpha without a mask
  EXPECT_EQ(Read(Bmp(unused_byte)).Pixels, (Bytes{10, 20, 30, 255}));

  BmpFields alpha = unused_byte;
  alpha.HeaderSize = 108;
  alpha.Compression = 3;
  alpha.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  alpha.Rows = {30, 20, 10, 100};
  EXPECT_EQ(Read(Bmp(alpha)).Pixels, (Bytes{10, 20, 30, 100}));
}

// The three-entry palette has only two transparency values, so the alphas are 0, 200 and 255 for
// the entry past them.
TEST(PictureReader, PngKeepsAPalettesIndicesAndTransparencyAndGivesOtherKindsAsRgba) {
  testing::TestPng indexed;
  indexed.Width = 3;
  indexed.ColourType = PNG_COLOR_TYPE_PALETTE;
  indexed.Palette = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  indexed.Transparency = Bytes{0, 200};
  indexed.Rows = {{2, 1, 0}};
  const LoadedPicture palette = Read(Png(indexed));
  EXPECT_TRUE(palette.Indexed);
  EXPECT_EQ(palette.Pixels, (Bytes{2, 1, 0}));
  ASSERT_EQ(palette.Palette.size(), 3u);
  EXPECT_EQ(palette.Palette[0].Alpha, 0);
  EXPECT_EQ(palette.Palette[1].Alpha, 200);
  EXPECT_EQ(palette.Palette[2].Alpha, 255);
  EXPECT_EQ(palette.Palette[2].Red, 7);

  const LoadedPicture rgba = Read(Png(Rgba2x1()));
  EXPECT_FALSE(rgba.Indexed);
  EXPECT_EQ(rgba.Pixels, (Bytes{10, 20, 30, 255, 40, 50, 60, 0}));

  // Grey pixels become red, green and blue all equal to the grey value, with alpha 255.
  testing::TestPng grey;
  grey.ColourType = PNG_COLOR_TYPE_GRAY;
  grey.Width = 2;
  grey.Rows = {{0, 200}};
  EXPECT_EQ(Read(Png(grey)).Pixels, (Bytes{0, 0, 0, 255, 200, 200, 200, 255}));

  // An RGB picture's transparent colour is alpha 0.
  testing::TestPng keyed;
  keyed.Width = 2;
  keyed.Rows = {{1, 2, 3, 4, 5, 6}};
  // The transparent colour is given as 16-bit samples, as the PNG format holds it.
  keyed.TransparentColour = std::array<uint16_t, 3>{4, 5, 6};
  EXPECT_EQ(Read(Png(keyed)).Pixels, (Bytes{1, 2, 3, 255, 4, 5, 6, 0}));

  // Two-bit indices are packed high bits first: 0b10010000 gives 2, 1, 0 and a padding pair.
  testing::TestPng two_bits = indexed;
  two_bits.BitDepth = 2;
  two_bits.Rows = {{0b10010000}};
  EXPECT_EQ(Read(Png(two_bits)).Pixels, (Bytes{2, 1, 0}));
}

}  // namespace
}  // namespace pixtrove
