/*
 * Checks `MeasureFont`, which validates a font file's bytes and finds its glyph count, largest
 * glyph width and height, and where the glyph records start, answering accepted, rejected or
 * stopped. `ReadFontSheet` then uses that measure to lay the glyphs out on a 16 by 16 sheet, so
 * the two must be called in that order on the same bytes. The callback passed to `MeasureFont` is
 * called at each checkpoint, and returning false stops the reading. Small-layout fonts reach no
 * checkpoint; the large layout passes four.
 */
#include "core/formats/font_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"

#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"

namespace pixtrove {
namespace {

using testing::Glyphs;
using testing::MakeGlyph;
using testing::Range;
using testing::Small;
using writers::Bytes;
using writers::FontFile;
using writers::FontLayout;
using writers::Glyph;
using writers::PutU16LE;
using writers::PutU32LE;

// A glyph record laid out by hand, for sizes the writer would not produce.
Bytes RawGlyph(int16_t width, int16_t height, size_t pixel_bytes) {
  // Width and height as 16-bit, two 32-bit zeros, then `pixel_bytes` bytes of 9. The pixel count
  // is independent of the size, so a test can write records that do not match.
  Bytes out;
  PutU16LE(out, static_cast<uint16_t>(width));
  PutU16LE(out, static_cast<uint16_t>(height));
  PutU32LE(out, 0);
  PutU32LE(out, 0);
  out.resize(out.size() + pixel_bytes, 9);
  return out;
}

// A small-layout header with the given codes present, then the records.
Bytes SmallWithRecords(std::initializer_list<int> codes, std::initializer_list<Bytes> records) {
  // Presence bytes start at offset 8, one per code; a small layout with no glyphs gives the header
  // alone.
  Bytes out = FontFile({}, 0, 0, FontLayout::kSmall);
  for (int c : codes) out[8 + static_cast<size_t>(c)] = 1;
  for (const Bytes& record : records) out.insert(out.end(), record.begin(), record.end());
  return out;
}

// The font's bytes measured; checkpoints counts the checkpoints passed.
FontReading Measure(const Bytes& bytes, int* checkpoints = nullptr) {
  // The callback always lets the reading go on and counts its calls when a counter is given.
  ByteReader font(bytes, "test.fnt");
  return MeasureFont(font, [checkpoints] {
    if (checkpoints != nullptr) ++*checkpoints;
    return true;
  });
}

// The sheet needs an accepted measure, and it reads the same bytes through a fresh reader.
PixelArray Sheet(const Bytes& bytes) {
  const FontReading reading = Measure(bytes);
  EXPECT_EQ(reading.Result, FontResult::kAccepted);
  ByteReader font(bytes, "test.fnt");
  return ReadFontSheet(font, reading.Measure);
}

TEST(FontMeasure, SmallLayoutIsMeasuredFromItsGlyphs) {
  int checkpoints = 0;
  // Codes 32 to 127 are 96 glyphs, and the records begin at 264, just after the 256 presence
  // bytes.
  const FontReading reading = Measure(Small(Range(32, 127, 8, 10)), &checkpoints);
  ASSERT_EQ(reading.Result, FontResult::kAccepted);
  EXPECT_EQ(reading.Measure.GlyphCount, 96);
  EXPECT_EQ(reading.Measure.MaxWidth, 8);
  EXPECT_EQ(reading.Measure.MaxHeight, 10);
  EXPECT_EQ(reading.Measure.GlyphStart, 264);
  EXPECT_EQ(checkpoints, 0);
}

struct BoundsCase {
  const char* name;
  int16_t height_bound;
  int16_t width_bound;
  bool loaded;
  int16_t max_width;
  int16_t max_height;
};

class FontBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// A bound above 60 rejects the font. A bound above the largest glyph replaces it, and a bound of
// zero or below leaves the glyph sizes. For 20 and 30 with 8 x 10 glyphs, the width becomes 30 and
// the height 20.
TEST_P(FontBoundsTest, HeaderBoundsWidenTheCellsUpToSixty) {
  const BoundsCase& c = GetParam();
  const FontReading reading = Measure(Small(Range(65, 70, 8, 10), c.height_bound, c.width_bound));
  EXPECT_EQ(reading.Result, c.loaded ? FontResult::kAccepted : FontResult::kRejected);
  if (!c.loaded) return;
  EXPECT_EQ(reading.Measure.MaxWidth, c.max_width);
  EXPECT_EQ(reading.Measure.MaxHeight, c.max_height);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, FontBoundsTest,
    ::testing::Values(BoundsCase{"SixtyAndSixty", 60, 60, true, 60, 60},
                      BoundsCase{"HeightSixtyOne", 61, 60, false, 0, 0},
                      BoundsCase{"WidthSixtyOne", 60, 61, false, 0, 0},
                      BoundsCase{"LargerThanEveryGlyph", 20, 30, true, 30, 20},  // cells 34 x 24
                      BoundsCase{"ZeroBounds", 0, 0, true, 8, 10},
                      BoundsCase{"NegativeBoundsCountAsZero", -5, -32768, true, 8, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontMeasure, AllTwoHundredFiftySixCodesPresentIsAValidFont) {
  // Glyphs of 200 x 200: far past the old 16-bit size limit of 32,767 bytes.
  Glyphs glyphs = Range(0, 255, 2, 3);
  // 200 x 200 is 40,000 pixel bytes in one glyph.
  glyphs[7] = MakeGlyph(200, 200);
  const FontReading reading = Measure(Small(glyphs));
  ASSERT_EQ(reading.Result, FontResult::kAccepted);
  EXPECT_EQ(reading.Measure.GlyphCount, 256);
  EXPECT_EQ(reading.Measure.MaxWidth, 200);
}

TEST(FontMeasure, LargeLayoutMeasuresOnlyCodesUpToTwoFiftyFive) {
  Glyphs glyphs = Range(0, 299, 6, 7);
  // Codes 256 and up are neither measured nor drawn.
  glyphs[280] = MakeGlyph(40, 40);  // past code 255: never measured
  int checkpoints = 0;
  const FontReading reading = Measure(FontFile(glyphs, 0, 0, FontLayout::kLarge), &checkpoints);
  ASSERT_EQ(reading.Result, FontResult::kAccepted);
  EXPECT_EQ(reading.Measure.GlyphStart, 65008);
  EXPECT_EQ(reading.Measure.GlyphCount, 256);
  EXPECT_EQ(reading.Measure.MaxWidth, 6);
  EXPECT_EQ(reading.Measure.MaxHeight, 7);
  EXPECT_EQ(checkpoints, 4);  // one per batch of 10,000 presence bytes, four batches
}

struct DamagedFont {
  const char* fault;
  Bytes bytes;
  int checkpoints;
};

// A large-layout font of codes 0 to 3 with one byte overwritten, so each case tests a single
// fault.
Bytes LargeWithPresenceByte(size_t offset, uint8_t value) {
  Bytes bytes = FontFile(Range(0, 3, 5, 5), 0, 0, FontLayout::kLarge);
  bytes[offset] = value;
  return bytes;
}

// Eight 1 x 1 glyphs of colour 0 or 1: the 104 bytes at 264 are all 0 or 1.
Glyphs TinyZeroOneGlyphs() {
  // Codes 0 to 7, each a single pixel of 1.
  Glyphs glyphs(8);
  for (auto& glyph : glyphs) glyph = Glyph{1, 1, {1}};
  return glyphs;
}

class DamagedFontTest : public ::testing::TestWithParam<DamagedFont> {};

TEST_P(DamagedFontTest, IsRejected) {
  int checkpoints = 0;
  EXPECT_EQ(Measure(GetParam().bytes, &checkpoints).Result, FontResult::kRejected);
  EXPECT_EQ(checkpoints, GetParam().checkpoints);
}

// The checkpoint count shows how far the reading got. Faults in the large layout found after code
// 255, or a large layout with no glyph record, cost four checkpoints; the rest are rejected before
// any checkpoint.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedFontTest,
    ::testing::Values(
        DamagedFont{"Empty", {}, 0},
        DamagedFont{"ShorterThanThePresenceBytes", Bytes(263, 0), 0},
        DamagedFont{"PresenceByteTwo", LargeWithPresenceByte(8 + 40, 2), 0},
        DamagedFont{"SmallFontTakenForLarge", Small(TinyZeroOneGlyphs()), 0},
        DamagedFont{"LargeLayoutOf65109Bytes", Bytes(65109, 0), 0},
        DamagedFont{"LargePresenceByteTwoPastCode255", LargeWithPresenceByte(8 + 30000, 2), 4},
        DamagedFont{"LargeWithoutAGlyphRecord", Bytes(65200, 0), 4},
        DamagedFont{"NegativeGlyphWidth", SmallWithRecords({65, 66}, {RawGlyph(2, 2, 4), RawGlyph(-2, 2, 0)}), 0},
        DamagedFont{"NegativeGlyphHeight", SmallWithRecords({65}, {RawGlyph(3, -1, 0)}), 0},
        DamagedFont{"GlyphPixelsPastTheEnd", SmallWithRecords({65, 66}, {RawGlyph(2, 2, 4), RawGlyph(4, 4, 15)}), 0},
        DamagedFont{"GlyphHeaderCutShort", SmallWithRecords({65, 66}, {RawGlyph(2, 2, 4), Bytes{2, 0, 2}}), 0},
        // Two glyphs of 32,767 bytes each would make a sheet of 524,344 x 524,344.
        DamagedFont{"SheetBeyondAnyFont",
                    SmallWithRecords({65, 66}, {RawGlyph(32767, 1, 32767), RawGlyph(1, 32767, 32767)}), 0}),
    [](const auto& info) { return std::string(info.param.fault); });

TEST(FontMeasure, ShortSmallFontIsJudgedOnTheBytesItHas) {
  // 264 + 12 + 4 = 280 bytes: the probe at 264 sees 16 bytes, one of them a 2.
  const FontReading reading = Measure(Small(Range(65, 65, 2, 2)));
  ASSERT_EQ(reading.Result, FontResult::kAccepted);
  EXPECT_EQ(reading.Measure.GlyphStart, 264);
}

// Every prefix, from empty to one byte short, must be rejected: no cut leaves a font that still
// measures.
TEST(FontMeasure, EveryTruncationOfASmallFontIsRejected) {
  const Bytes full = Small(Range(60, 70, 3, 4));
  for (size_t length = 0; length < full.size(); ++length) {
    // The length is cast because iterator arithmetic takes a signed difference.
    EXPECT_EQ(Measure(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length))).Result,
              FontResult::kRejected)
        << length;
  }
}

// The callback answers false on its stop_at-th call. The reading ends there with exactly that many
// calls, for each of the large layout's four checkpoints.
TEST(FontMeasure, AStopAtACheckpointEndsTheReading) {
  const Bytes font = FontFile(Range(0, 10, 5, 5), 0, 0, FontLayout::kLarge);
  for (int stop_at = 1; stop_at <= 4; ++stop_at) {
    int checkpoints = 0;
    ByteReader reader(font, "test.fnt");
    const FontReading reading = MeasureFont(reader, [&] { return ++checkpoints < stop_at; });
    EXPECT_EQ(reading.Result, FontResult::kStopped);
    EXPECT_EQ(checkpoints, stop_at);
  }
}

// The glyph sheet.

TEST(FontSheet, EightByTenGlyphsMakeA200By232Sheet) {
  Glyphs glyphs = Range(32, 127, 8, 10);
  // `MakeGlyph` numbers A's pixels from 150 row by row, so a pixel one row down is 8 higher.
  glyphs[65] = MakeGlyph(8, 10, 150);  // the letter A, pixels 150, 151, ...
  const PixelArray sheet = Sheet(Small(glyphs));
  EXPECT_EQ(sheet.Width, 200);   // 16 x 12 + 8
  EXPECT_EQ(sheet.Height, 232);  // 16 x 14 + 8
  // A at x = 6 + 1 x 12, y = 6 + 4 x 14, copied pixel for pixel.
  EXPECT_EQ(sheet.At(18, 62), 150);
  // The next pixel to the right.
  EXPECT_EQ(sheet.At(19, 62), 151);
  // One row down: 150 + 8.
  EXPECT_EQ(sheet.At(18, 63), 158);
  // Left of the cell's glyph, which starts at x 18.
  EXPECT_EQ(sheet.At(17, 62), 0);
  // 18 + 8 is just past A's eight columns.
  EXPECT_EQ(sheet.At(26, 62), 0);   // the gap to B
  // B starts at 6 + 2 x 12 = 30, and `Range` fills a glyph with its code.
  EXPECT_EQ(sheet.At(30, 62), 66);  // B in the next cell
  EXPECT_EQ(sheet.At(6, 6), 0);     // code 0 is absent
}

TEST(FontSheet, BoundsLargerThanTheGlyphsWidenTheCells) {
  // Bounds of height 20 and width 30 make cells 34 x 24, four more than the bounds.
  const PixelArray sheet = Sheet(Small(Range(0, 20, 8, 10), 20, 30));
  EXPECT_EQ(sheet.Width, 16 * 34 + 8);
  EXPECT_EQ(sheet.Height, 16 * 24 + 8);
  EXPECT_EQ(sheet.At(6 + 34, 6), 1);  // code 1 in the second cell
}

TEST(FontSheet, LargeLayoutShowsCodesUpToTwoFiftyFive) {
  // 6 x 7 glyphs make cells 10 x 11, and code 255 sits in row 15, column 15.
  const PixelArray sheet = Sheet(FontFile(Range(0, 299, 6, 7), 0, 0, FontLayout::kLarge));
  EXPECT_EQ(sheet.Width, 16 * 10 + 8);
  EXPECT_EQ(sheet.Height, 16 * 11 + 8);
  EXPECT_EQ(sheet.At(6 + 15 * 10, 6 + 15 * 11), 255);  // code 255, the last cell
}

TEST(FontSheet, GlyphLargerThanItsMeasuredCellIsAnError) {
  // The measure comes from 2 x 2 glyphs while the sheet reads 9-wide ones, so a glyph is wider
  // than its cell.
  const FontReading reading = Measure(Small(Range(65, 66, 2, 2)));
  const Bytes grown = Small(Range(65, 66, 9, 2));
  ByteReader font(grown, "test.fnt");
  EXPECT_THROW(ReadFontSheet(font, reading.Measure), ProgramError);
}

TEST(FontPalette, MainAOfTprIsDrawnWithTheGoldMapPalette) {
  // Only "maina.fnt" in lower case with TPR gives 9. Any other name, spelling or version returns
  // the palette passed in.
  EXPECT_EQ(FontPalette("maina.fnt", "TPR", 6), 9);
  EXPECT_EQ(FontPalette("maina.fnt", "TSK", 6), 6);
  EXPECT_EQ(FontPalette("MainA.fnt", "TPR", 6), 6);
  EXPECT_EQ(FontPalette("mainb.fnt", "TPR", 6), 6);
  EXPECT_EQ(FontPalette("extra.fnt", "TPR", 0), 0);
}

}  // namespace
}  // namespace pixtrove
