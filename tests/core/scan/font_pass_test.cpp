/*
 * Tests the font pass and the font sheet viewer on font files written into a temporary game
 * folder. FontTest registers each file as a font-kind GameFile, with its known palette, plus a
 * FontEntry. ReadFont or ReadFonts then set the entry's measures and Loaded flag and the file's
 * Decoded flag, and ShowFont draws every glyph into one sheet in the viewer's current graphic. A
 * rejected file fails silently, a missing file throws ProgramError, and a file changed after the
 * scan is reported when shown.
 */
#include "core/scan/font_pass.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "support/scan_steps.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"
#include "core/scan/game_data.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::Glyphs;
using testing::MakeGlyph;
using testing::Range;
using testing::Small;
using testing::TempFolder;
using testing::TestHost;
using writers::Bytes;
using writers::FontFile;
using writers::FontLayout;

class FontTest : public ::testing::Test {
 protected:
  FontTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    program.GamePath = dir.Slashed();
    program.GameVersion = "TSK";
    program.game.Fonts.clear();
  }

  // palette is stored on the GameFile as the font's known palette, and the pass is expected to
  // copy it into the entry's Palette.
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
  // 264 is 8 header bytes plus one presence byte per code for 256 codes, matching the next test's
  // presence byte for code 40 at offset 8 + 40.
  EXPECT_EQ(Entry(font).GlyphStart, 264);
  EXPECT_EQ(Entry(font).Palette, 8);
  EXPECT_EQ(host.Yields, 0);
}

TEST_F(FontTest, RejectedFontIsMarkedNotLoadedWithoutAMessage) {
  Bytes bytes = Small(Range(65, 66, 2, 2));
  bytes[8 + 40] = 2;  // a presence byte other than 0 and 1
  const int32_t font = AddFont("metal.fnt", bytes);
  // Set beforehand so the test sees the pass clear it on rejection.
  FileOf(font).Decoded = true;
  ReadFonts(program);
  EXPECT_FALSE(Entry(font).Loaded);
  EXPECT_FALSE(FileOf(font).Decoded);
  EXPECT_EQ(host.Yields, 0);
  EXPECT_TRUE(host.Errors.empty());
}

class FontCancelTest : public FontTest, public ::testing::WithParamInterface<int> {};

// The large layout yields while it is tested. A cancel at any of its first four yields stops at
// once and leaves the old GlyphCount and the file's Decoded flag untouched.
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
  // Unlike a rejected font, a file that cannot be opened throws instead of failing quietly.
  EXPECT_THROW(ReadFont(program, font), ProgramError);
}

TEST_F(FontTest, EntryWithoutFileIsSkipped) {
  // Three default entries without a GameFile come first and AddFont appends the fourth, slot 3, so
  // the pass must step over entries it cannot read.
  program.game.Fonts.resize(3);
  const int32_t font = AddFont("system.fnt", Small(Range(65, 65, 2, 2)));
  ReadFonts(program);
  EXPECT_FALSE(Entry(0).Loaded);
  EXPECT_TRUE(Entry(font).Loaded);
}

// Showing a font sheet.

class ShowFontTest : public FontTest {
 protected:
  // Slots 2, 6 and 9 are loaded, each marked by a colour 0 red of 100 + slot.
  ShowFontTest() {
    program.game.Palettes.resize(10);
    for (int slot : {2, 6, 9}) {
      PaletteSlot& palette = program.game.Palettes[static_cast<size_t>(slot)];
      palette.Loaded = true;
      palette.Colours[0] = static_cast<uint8_t>(100 + slot);  // red of colour 0 marks the slot
    }
  }
  const GraphicSurface& Graphic() const { return program.viewer.CurrentGraphic; }
};

TEST_F(ShowFontTest, EightByTenGlyphsMakeA200By232Sheet) {
  Glyphs glyphs = Range(32, 127, 8, 10);
  // Gives A its own pixel values so its place on the sheet can be found; 65 = 4 x 16 + 1 puts it
  // in row 4, column 1 of the 16 x 16 grid of 12 x 14 cells.
  glyphs[65] = MakeGlyph(8, 10, 150);  // the letter A, pixels 150, 151, ...
  const int32_t font = AddFont("antiqua.fnt", Small(glyphs));
  ReadFont(program, font);
  ShowFont(program, font, 12);

  EXPECT_EQ(Graphic().Graphic.Width, 200);   // 16 x 12 + 8
  EXPECT_EQ(Graphic().Graphic.Height, 232);  // 16 x 14 + 8
  EXPECT_EQ(Graphic().Kind(), GraphicKind::Font);
  EXPECT_FALSE(Graphic().Saved);
  EXPECT_EQ(Graphic().ItemIndex, font);
  EXPECT_EQ(Graphic().NodeIndex, 12);
  // A at x = 6 + 1 x 12, y = 6 + 4 x 14.
  EXPECT_EQ(Graphic().Graphic.Row(62)[18], 150);
  EXPECT_TRUE(host.Draws.empty());  // making the sheet draws nothing; NodeClick draws it
  EXPECT_EQ(host.Yields, 0);
}

struct FontPaletteCase {
  const char* name;
  const char* version;
  uint8_t known_palette;
  int slot;
};

class FontPaletteTest : public ShowFontTest, public ::testing::WithParamInterface<FontPaletteCase> {};

// Under TPR, maina.fnt is drawn with slot 9 while its stored Palette stays 6. MainA.fnt gets 6, so
// the name must match in this letter case, and showing twice must not change the stored value.
TEST_P(FontPaletteTest, DrawnWithItsPaletteOrMainAOfTprWithNine) {
  const FontPaletteCase& c = GetParam();
  program.GameVersion = c.version;
  const int32_t font = AddFont(c.name, Small(Range(65, 66, 2, 2)), c.known_palette);
  ReadFont(program, font);
  ShowFont(program, font, 6);
  ShowFont(program, font, 6);  // the same at every showing
  EXPECT_EQ(Entry(font).Palette, c.known_palette);
  EXPECT_EQ(Graphic().Graphic.Palette[0], 100 + c.slot);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, FontPaletteTest,
    ::testing::Values(FontPaletteCase{"maina.fnt", "TPR", 6, 9}, FontPaletteCase{"maina.fnt", "TSK", 6, 6},
                      FontPaletteCase{"MainA.fnt", "TPR", 6, 6}, FontPaletteCase{"mainb.fnt", "TPR", 6, 6},
                      // not a known font: palette 0, the brightness level (2 here)
                      FontPaletteCase{"extra.fnt", "TPR", 0, 2}));

// After the scan, the file is rewritten with 9-wide glyphs, so ShowFont returns false, reports
// from the NodeClick source and leaves no current graphic.
TEST_F(ShowFontTest, GlyphGrownSinceTheScanIsAnError) {
  const int32_t font = AddFont("outline.fnt", Small(Range(65, 66, 2, 2)));
  ReadFont(program, font);
  dir.Write("Data/Gfx/Fonts/outline.fnt", Small(Range(65, 66, 9, 2)));
  EXPECT_FALSE(ShowFont(program, font, 6));
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "frmPixtrove_tvwGraphs_NodeClick");
  EXPECT_FALSE(Graphic().Exists);
}

// A file one byte shorter than at the scan is enough to fail the showing.
TEST_F(ShowFontTest, FontCutShortSinceTheScanIsAnError) {
  const Bytes bytes = Small(Range(65, 66, 2, 2));
  const int32_t font = AddFont("mininum.fnt", bytes);
  ReadFont(program, font);
  dir.Write("Data/Gfx/Fonts/mininum.fnt", Bytes(bytes.begin(), bytes.end() - 1));
  EXPECT_FALSE(ShowFont(program, font, 6));
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "frmPixtrove_tvwGraphs_NodeClick");
}

}  // namespace
}  // namespace pixtrove
