#include "core/formats/font_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "support/scan_steps.h"
#include "sample_game/writers/game_writers.h"
#include "core/scan/game_data.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::TempFolder;
using testing::TestHost;
using writers::Bytes;
using writers::FontFile;
using writers::FontLayout;
using writers::Glyph;
using writers::PutU16LE;
using writers::PutU32LE;

using Glyphs = std::vector<std::optional<Glyph>>;

// A glyph whose pixels count up from first, so that where each one lands can
// be told apart.
Glyph MakeGlyph(int16_t width, int16_t height, uint8_t first = 1) {
  Glyph glyph{width, height, {}};
  for (int i = 0; i < width * height; ++i) glyph.Pixels.push_back(static_cast<uint8_t>(first + i));
  return glyph;
}

// Codes first..last (inclusive) present with glyphs of one size.
Glyphs Range(int first, int last, int16_t width, int16_t height) {
  Glyphs glyphs(static_cast<size_t>(last) + 1);
  for (int c = first; c <= last; ++c) glyphs[static_cast<size_t>(c)] = MakeGlyph(width, height, static_cast<uint8_t>(c));
  return glyphs;
}

Bytes Small(const Glyphs& glyphs, int16_t height_bound = 0, int16_t width_bound = 0) {
  return FontFile(glyphs, height_bound, width_bound, FontLayout::kSmall);
}

// A glyph record laid out by hand, for sizes the writer would not produce.
Bytes RawGlyph(int16_t width, int16_t height, size_t pixel_bytes) {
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
  Bytes out = FontFile({}, 0, 0, FontLayout::kSmall);
  for (int c : codes) out[8 + static_cast<size_t>(c)] = 1;
  for (const Bytes& record : records) out.insert(out.end(), record.begin(), record.end());
  return out;
}

class FontTest : public ::testing::Test {
 protected:
  FontTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    program.GamePath = dir.Slashed();
    program.GameVersion = "TSK";
    program.game.Fonts.clear();
  }

  int32_t AddFont(const std::string& name, const Bytes& bytes, uint8_t palette = 0) {
    dir.Write("Data/Gfx/Fonts/" + name, bytes);
    GameFile file;
    file.FileName = name;
    file.Kind = GraphicKind::Font;
    file.Slot = static_cast<int16_t>(program.game.Fonts.size());
    file.Palette = palette;
    program.game.GameFiles.push_back(file);
    FontEntry entry;
    entry.FileIndex = static_cast<int16_t>(program.game.GameFiles.size() - 1);
    program.game.Fonts.push_back(entry);
    return file.Slot;
  }
  const FontEntry& Entry(int32_t font) const { return program.game.Fonts.at(static_cast<size_t>(font)); }
  GameFile& FileOf(int32_t font) {
    return program.game.GameFiles.at(static_cast<size_t>(Entry(font).FileIndex));
  }

  TempFolder dir;
  TestHost host;
  Program program;
};

TEST_F(FontTest, SmallLayoutIsMeasuredFromItsGlyphs) {
  const int32_t font = AddFont("adam.fnt", Small(Range(32, 127, 8, 10)), 8);
  ReadFonts(program);
  EXPECT_TRUE(Entry(font).Loaded);
  EXPECT_TRUE(FileOf(font).Decoded);
  EXPECT_EQ(Entry(font).GlyphCount, 96);
  EXPECT_EQ(Entry(font).MaxWidth, 8);
  EXPECT_EQ(Entry(font).MaxHeight, 10);
  EXPECT_EQ(Entry(font).GlyphStart, 264);
  EXPECT_EQ(Entry(font).Palette, 8);
  EXPECT_EQ(host.Yields, 0);
}

struct BoundsCase {
  const char* name;
  int16_t height_bound;
  int16_t width_bound;
  bool loaded;
  int16_t max_width;
  int16_t max_height;
};

class FontBoundsTest : public FontTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(FontBoundsTest, HeaderBoundsWidenTheCellsUpToSixty) {
  const BoundsCase& c = GetParam();
  const int32_t font = AddFont("game.fnt", Small(Range(65, 70, 8, 10), c.height_bound, c.width_bound));
  ReadFont(program, font);
  EXPECT_EQ(Entry(font).Loaded, c.loaded);
  EXPECT_EQ(FileOf(font).Decoded, c.loaded);
  if (!c.loaded) return;
  EXPECT_EQ(Entry(font).MaxWidth, c.max_width);
  EXPECT_EQ(Entry(font).MaxHeight, c.max_height);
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

TEST_F(FontTest, AllTwoHundredFiftySixCodesPresentIsAValidFont) {
  // Glyphs of 200 x 200: far past the old 16-bit size limit of 32,767 bytes.
  Glyphs glyphs = Range(0, 255, 2, 3);
  glyphs[7] = MakeGlyph(200, 200);
  const int32_t font = AddFont("grey.fnt", Small(glyphs));
  ReadFonts(program);
  EXPECT_TRUE(Entry(font).Loaded);
  EXPECT_EQ(Entry(font).GlyphCount, 256);
  EXPECT_EQ(Entry(font).MaxWidth, 200);
}

TEST_F(FontTest, LargeLayoutMeasuresOnlyCodesUpToTwoFiftyFive) {
  Glyphs glyphs = Range(0, 299, 6, 7);
  glyphs[280] = MakeGlyph(40, 40);  // past code 255: never measured
  const int32_t font = AddFont("unicode.fnt", FontFile(glyphs, 0, 0, FontLayout::kLarge), 7);
  ReadFont(program, font);
  EXPECT_TRUE(Entry(font).Loaded);
  EXPECT_EQ(Entry(font).GlyphStart, 65008);
  EXPECT_EQ(Entry(font).GlyphCount, 256);
  EXPECT_EQ(Entry(font).MaxWidth, 6);
  EXPECT_EQ(Entry(font).MaxHeight, 7);
  EXPECT_EQ(host.Yields, 4);  // one per batch of 10,000 presence bytes, four batches
}

struct DamagedFont {
  const char* fault;
  Bytes bytes;
  int yields;
};

Bytes LargeWithPresenceByte(size_t offset, uint8_t value) {
  Bytes bytes = FontFile(Range(0, 3, 5, 5), 0, 0, FontLayout::kLarge);
  bytes[offset] = value;
  return bytes;
}

// Eight 1 x 1 glyphs of colour 0 or 1: the 104 bytes at 264 are all 0 or 1.
Glyphs TinyZeroOneGlyphs() {
  Glyphs glyphs(8);
  for (auto& glyph : glyphs) glyph = Glyph{1, 1, {1}};
  return glyphs;
}

class DamagedFontTest : public FontTest, public ::testing::WithParamInterface<DamagedFont> {};

TEST_P(DamagedFontTest, FailsSilently) {
  const int32_t font = AddFont("metal.fnt", GetParam().bytes);
  FileOf(font).Decoded = true;
  ReadFonts(program);
  EXPECT_FALSE(Entry(font).Loaded);
  EXPECT_FALSE(FileOf(font).Decoded);
  EXPECT_EQ(host.Yields, GetParam().yields);
  EXPECT_TRUE(host.Errors.empty());
}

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

TEST_F(FontTest, ShortSmallFontIsJudgedOnTheBytesItHas) {
  // 264 + 12 + 4 = 280 bytes: the probe at 264 sees 16 bytes, one of them a 2.
  const int32_t font = AddFont("mini.fnt", Small(Range(65, 65, 2, 2)));
  ReadFont(program, font);
  EXPECT_TRUE(Entry(font).Loaded);
  EXPECT_EQ(Entry(font).GlyphStart, 264);
}

TEST_F(FontTest, EveryTruncationOfASmallFontFailsCleanly) {
  const Bytes full = Small(Range(60, 70, 3, 4));
  for (size_t length = 0; length < full.size(); ++length) {
    const int32_t font = AddFont("cut" + std::to_string(length) + ".fnt", Bytes(full.begin(), full.begin() + length));
    ReadFont(program, font);
    EXPECT_FALSE(Entry(font).Loaded) << length;
  }
}

class FontCancelTest : public FontTest, public ::testing::WithParamInterface<int> {};

TEST_P(FontCancelTest, CancelDuringTheLargeLayoutTestLeavesTheEntryAsItWas) {
  const int32_t font = AddFont("kmlobby0.fnt", FontFile(Range(0, 10, 5, 5), 0, 0, FontLayout::kLarge), 6);
  program.game.Fonts[static_cast<size_t>(font)].GlyphCount = 77;  // marks of the state before
  FileOf(font).Decoded = true;
  host.OnYield = [&](int yield) {
    if (yield == GetParam()) program.CancelRequested = true;
  };
  ReadFont(program, font);
  EXPECT_EQ(host.Yields, GetParam());
  EXPECT_FALSE(Entry(font).Loaded);
  EXPECT_EQ(Entry(font).GlyphCount, 77);
  EXPECT_TRUE(FileOf(font).Decoded);
}

INSTANTIATE_TEST_SUITE_P(Yields, FontCancelTest, ::testing::Values(1, 2, 3, 4));

TEST_F(FontTest, MissingFontFileIsAnErrorForTheScan) {
  const int32_t font = AddFont("won.fnt", Small(Range(65, 65, 2, 2)));
  std::filesystem::remove(dir.Path() / "Data/Gfx/Fonts/won.fnt");
  EXPECT_THROW(ReadFont(program, font), ProgramError);
}

TEST_F(FontTest, EntryWithoutFileIsSkipped) {
  program.game.Fonts.resize(3);
  const int32_t font = AddFont("system.fnt", Small(Range(65, 65, 2, 2)));
  ReadFonts(program);
  EXPECT_FALSE(Entry(0).Loaded);
  EXPECT_TRUE(Entry(font).Loaded);
}

// Showing a font sheet.

class ShowFontTest : public FontTest {
 protected:
  ShowFontTest() {
    program.game.Palettes.resize(10);
    for (int slot : {2, 6, 9}) {
      PaletteSlot& palette = program.game.Palettes[static_cast<size_t>(slot)];
      palette.Loaded = true;
      palette.Colours[0] = static_cast<uint8_t>(100 + slot);  // red of colour 0 marks the slot
    }
  }
  const GraphicSurface& Graphic() const { return program.viewer.CurrentGraphic; }
  uint8_t Sheet(int32_t x, int32_t y) const { return program.viewer.PixelBuffer.At(x, y); }
};

TEST_F(ShowFontTest, EightByTenGlyphsMakeA200By232Sheet) {
  Glyphs glyphs = Range(32, 127, 8, 10);
  glyphs[65] = MakeGlyph(8, 10, 150);  // the letter A, pixels 150, 151, ...
  const int32_t font = AddFont("antiqua.fnt", Small(glyphs));
  ReadFont(program, font);
  ShowFont(program, font, 12);

  EXPECT_EQ(Graphic().Width, 200);   // 16 x 12 + 8
  EXPECT_EQ(Graphic().Height, 232);  // 16 x 14 + 8
  EXPECT_EQ(Graphic().Kind, "F");
  EXPECT_FALSE(Graphic().Saved);
  EXPECT_EQ(Graphic().ItemIndex, font);
  EXPECT_EQ(Graphic().NodeIndex, 12);
  // A at x = 6 + 1 x 12, y = 6 + 4 x 14, copied pixel for pixel.
  EXPECT_EQ(Sheet(18, 62), 150);
  EXPECT_EQ(Sheet(19, 62), 151);
  EXPECT_EQ(Sheet(18, 63), 158);
  EXPECT_EQ(Sheet(17, 62), 0);
  EXPECT_EQ(Sheet(26, 62), 0);  // the gap to B
  EXPECT_EQ(Sheet(30, 62), 66);  // B in the next cell
  EXPECT_EQ(Sheet(6, 6), 0);     // code 0 is absent
  // Row 62 from the top is row 232 - 1 - 62 in the bottom-up surface.
  EXPECT_EQ(Graphic().Bits[static_cast<size_t>(232 - 1 - 62) * Graphic().Stride + 18], 150);
  EXPECT_TRUE(host.Draws.empty());  // making the sheet draws nothing; NodeClick draws it
  EXPECT_EQ(host.Yields, 0);
}

TEST_F(ShowFontTest, BoundsLargerThanTheGlyphsWidenTheCells) {
  const int32_t font = AddFont("briefing.fnt", Small(Range(0, 20, 8, 10), 20, 30));
  ReadFont(program, font);
  ShowFont(program, font, 6);
  EXPECT_EQ(Graphic().Width, 16 * 34 + 8);
  EXPECT_EQ(Graphic().Height, 16 * 24 + 8);
  EXPECT_EQ(Sheet(6 + 34, 6), 1);  // code 1 in the second cell
}

TEST_F(ShowFontTest, LargeLayoutShowsCodesUpToTwoFiftyFive) {
  const int32_t font = AddFont("unicode_ng_0.fnt", FontFile(Range(0, 299, 6, 7), 0, 0, FontLayout::kLarge));
  ReadFont(program, font);
  host.Yields = 0;
  ShowFont(program, font, 6);
  EXPECT_EQ(Graphic().Width, 16 * 10 + 8);
  EXPECT_EQ(Graphic().Height, 16 * 11 + 8);
  EXPECT_EQ(Sheet(6 + 15 * 10, 6 + 15 * 11), 255);  // code 255, the last cell
  EXPECT_EQ(host.Yields, 0);
}

struct FontPaletteCase {
  const char* name;
  const char* version;
  uint8_t known_palette;
  int slot;
};

class FontPaletteTest : public ShowFontTest, public ::testing::WithParamInterface<FontPaletteCase> {};

TEST_P(FontPaletteTest, DrawnWithItsPaletteOrMainAOfTprWithNine) {
  const FontPaletteCase& c = GetParam();
  program.GameVersion = c.version;
  const int32_t font = AddFont(c.name, Small(Range(65, 66, 2, 2)), c.known_palette);
  ReadFont(program, font);
  ShowFont(program, font, 6);
  ShowFont(program, font, 6);  // the same at every showing
  EXPECT_EQ(Entry(font).Palette, c.known_palette);
  EXPECT_EQ(Graphic().ColourTable[2], 100 + c.slot);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, FontPaletteTest,
    ::testing::Values(FontPaletteCase{"maina.fnt", "TPR", 6, 9}, FontPaletteCase{"maina.fnt", "TSK", 6, 6},
                      FontPaletteCase{"MainA.fnt", "TPR", 6, 6}, FontPaletteCase{"mainb.fnt", "TPR", 6, 6},
                      // not a known font: palette 0, the brightness level (2 here)
                      FontPaletteCase{"extra.fnt", "TPR", 0, 2}));

TEST_F(ShowFontTest, GlyphGrownSinceTheScanIsAnError) {
  const int32_t font = AddFont("outline.fnt", Small(Range(65, 66, 2, 2)));
  ReadFont(program, font);
  dir.Write("Data/Gfx/Fonts/outline.fnt", Small(Range(65, 66, 9, 2)));
  EXPECT_THROW(ShowFont(program, font, 6), ProgramError);
  EXPECT_FALSE(Graphic().Exists);
}

TEST_F(ShowFontTest, FontCutShortSinceTheScanIsAnError) {
  const Bytes bytes = Small(Range(65, 66, 2, 2));
  const int32_t font = AddFont("mininum.fnt", bytes);
  ReadFont(program, font);
  dir.Write("Data/Gfx/Fonts/mininum.fnt", Bytes(bytes.begin(), bytes.end() - 1));
  EXPECT_THROW(ShowFont(program, font, 6), ProgramError);
}

}  // namespace
}  // namespace pixtrove
