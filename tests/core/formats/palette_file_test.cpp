/*
 * Tests the reading of palette files into the palette slots of a Program's game, and the swatch
 * sheet drawn from a loaded slot. The fixture builds a Program over a temporary folder and a test
 * host. Link writes a palette file under Data/Gfx and points slot 1 at game file 1. Files come
 * from writers::PaletteFile, and the fault cases patch bytes of a good file at fixed offsets.
 */
#include "core/formats/palette_file.h"
#include "core/imaging/palette_sheet.h"
#include "core/scan/palette_pass.h"

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/imaging/surface.h"
#include "sample_game/writers/game_writers.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using writers::Bytes;
using writers::Colours;

// Builds 256 colours of three bytes each, with every byte of colour k equal to k; for example,
// bytes 15, 16 and 17 hold colour 5 as 5, 5, 5.
Colours Ramp() {
  Colours c{};
  for (int i = 0; i < 768; ++i) c[i] = static_cast<uint8_t>(i / 3);
  return c;
}

class PaletteFileTest : public ::testing::Test {
 protected:
  // Program is built from host and dir, which are declared before it and so are constructed first;
  // three default slots make slot indices 0 to 2 valid.
  PaletteFileTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    program.GamePath = dir.Slashed();
    program.game.Palettes.assign(3, PaletteSlot{});
  }
  // Puts a file into palette slot 1.
  void Link(const Bytes& bytes) {
    dir.Write("Data/Gfx/test.bbm", bytes);
    // Index 1 must exist; the default entry left at index 0 is the file that slot 0, with
    // FileIndex 0, points to.
    program.game.GameFiles.resize(2);
    program.game.GameFiles[1] = {"test.bbm", 1, GraphicKind::Palette, false, 0};
    program.game.Palettes[1].FileIndex = 1;
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(PaletteFileTest, AcceptsBothTypesAndKeepsColoursAsStored) {
  for (const char* type : {"PBM ", "ILBM"}) {
    Colours colours = Ramp();
    colours[15] = 63, colours[16] = 63, colours[17] = 63;  // colour 5: a dark grey, not scaled up
    Link(writers::PaletteFile(colours, type));
    ReadPalette(program.game, program.catalog, program.GamePath, 1);
    EXPECT_TRUE(program.game.Palettes[1].Loaded) << type;
    EXPECT_TRUE(program.game.GameFiles[1].Decoded) << type;
    EXPECT_EQ(program.game.Palettes[1].Colours, colours);
  }
}

TEST_F(PaletteFileTest, RejectsFilesThatFailAFixedOffsetCheck) {
  const Bytes good = writers::PaletteFile(Ramp());
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  // Each case damages one part of a good file; the colour map case writes 0 and 96 into the two
  // bytes at 46, a length of 32 three-byte colours instead of a full map.
  const struct {
    const char* fault;
    Bytes bytes;
  } cases[] = {
      {"first tag in small letters", with([](Bytes& b) { b[0] = 'f'; })},
      {"unknown form type", with([](Bytes& b) { b[8] = 'X'; })},
      {"no BMHD", with([](Bytes& b) { b[12] = 'X'; })},
      {"BMHD longer than 20 bytes",
       with([](Bytes& b) { b.insert(b.begin() + 40, {0, 0, 0, 0}); })},
      {"colour map of 32 colours", with([](Bytes& b) { b[46] = 0; b[47] = 96; })},
      {"ends before the colour map does", Bytes(good.begin(), good.begin() + 815)},
      {"empty file", Bytes()},
  };
  for (const auto& c : cases) {
    // Set before each read, so the check below shows that a failed read clears the flag rather
    // than just leaving it unset.
    program.game.Palettes[1].Loaded = true;
    Link(c.bytes);
    ReadPalette(program.game, program.catalog, program.GamePath, 1);
    EXPECT_FALSE(program.game.Palettes[1].Loaded) << c.fault;
    EXPECT_FALSE(program.game.GameFiles[1].Decoded) << c.fault;
  }
  // Rejected files are expected to be turned away silently, with nothing reported to the host.
  EXPECT_TRUE(host.Errors.empty());
}

TEST(ReadColourMapTest, ReadsTheColoursFromBytesAndIgnoresWhatFollowsThem) {
  Bytes bytes = writers::PaletteFile(Ramp());
  bytes.resize(bytes.size() + 100, 0xEE);
  EXPECT_EQ(ReadColourMap(bytes), Ramp());
  // A span one byte shorter than kPaletteBytes is too short for a colour map and gives no result.
  EXPECT_EQ(ReadColourMap(std::span(bytes).first(kPaletteBytes - 1)), std::nullopt);
}

// Slot 0 has no file and slot 2 is already loaded, so only slot 1 should be read; game file 0
// staying undecoded shows that slot 0 was skipped.
TEST_F(PaletteFileTest, RemainingPalettesSkipEmptyAndLoadedSlots) {
  Link(writers::PaletteFile(Ramp()));
  program.game.Palettes[2].Loaded = true;  // filled by the texture reader, no file
  LoadRemainingPalettes(program.game, program.catalog, program.GamePath);
  EXPECT_TRUE(program.game.Palettes[1].Loaded);
  EXPECT_EQ(program.game.Palettes[0].FileIndex, 0);
  EXPECT_FALSE(program.game.GameFiles[0].Decoded);
}

TEST_F(PaletteFileTest, SwatchSheetPlacesEveryColour) {
  // Colour i has red i, green 255 - i and blue 7, so a pixel's red names the colour it belongs to.
  Colours colours{};
  for (int i = 0; i < 256; ++i) {
    colours[3 * i] = static_cast<uint8_t>(i);
    colours[3 * i + 1] = static_cast<uint8_t>(255 - i);
    colours[3 * i + 2] = 7;
  }
  Link(writers::PaletteFile(colours));
  ReadPalette(program.game, program.catalog, program.GamePath, 1);
  const Picture s = RenderPaletteSheet(program.game.Palettes[1]);
  ASSERT_EQ(s.Width, 328);
  ASSERT_EQ(s.Height, 328);
  EXPECT_EQ(s.BitDepth, 24);
  EXPECT_EQ(s.Kind, GraphicKind::Palette);
  // Red of the pixel at (x, y), y counted from the top; pixels are blue,
  // green, red.
  auto red = [&](int x, int y) { return static_cast<int>(s.Row(y)[3 * x + 2]); };
  // Swatches are 16 pixels wide at a pitch of 20, the first spanning 6 to 21. Colour 15 spans 306
  // to 321 and colour 16 starts the second row at y 26. The points expected to read 191 lie in the
  // margins and in the gaps between swatches.
  const struct {
    int x, y, red;
  } pixels[] = {{6, 6, 0},     {21, 21, 0},    {5, 6, 191},    {22, 6, 191},   {306, 6, 15},
                {321, 21, 15}, {6, 26, 16},    {306, 306, 255}, {321, 321, 255}, {322, 322, 191},
                {0, 0, 191},   {327, 327, 191}, {24, 10, 191}};
  for (const auto& p : pixels) EXPECT_EQ(red(p.x, p.y), p.red) << p.x << "," << p.y;
  EXPECT_EQ(s.Row(6)[3 * 6], 7);  // blue of colour 0
}

}  // namespace
}  // namespace pixtrove
