#include "core/app/palette_commands.h"
#include "core/imaging/surface.h"

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

class SurfaceTest : public ::testing::Test {
 protected:
  SurfaceTest() : program(host, dir.Path()) {
    program.game.Palettes.assign(10, PaletteSlot{});
    for (int slot : {2, 3, 7}) {
      PaletteSlot& p = program.game.Palettes[slot];
      p.Loaded = true;
      for (int i = 0; i < 768; ++i) p.Colours[i] = static_cast<uint8_t>(slot * 10 + i % 3);
    }
  }
  // Blue, green, red of colour table entry i.
  std::array<int, 3> Entry(int i) const {
    const auto& t = program.viewer.CurrentGraphic.ColourTable;
    return {t[4 * i], t[4 * i + 1], t[4 * i + 2]};
  }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(SurfaceTest, HeaderStrideAndColourTable) {
  const struct {
    int width, depth, stride;
  } strides[] = {{5, 8, 8}, {5, 24, 16}, {10, 8, 12}, {1, 24, 4}, {328, 24, 984}, {4, 8, 4}, {0, 8, 0}};
  for (const auto& s : strides) EXPECT_EQ(SurfaceStride(s.width, s.depth), s.stride);

  GraphicSurface surface = CreateSurface(program.viewer, program.host, program.game.Palettes, 5, 3, 8, 7);
  EXPECT_TRUE(surface.Exists);
  EXPECT_EQ(surface.Stride, 8);
  EXPECT_EQ(surface.Bits.size(), 24u);
  const std::array<uint8_t, 24> header_start = {40, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 24, 0, 0, 0};
  EXPECT_TRUE(std::equal(header_start.begin(), header_start.end(), surface.Header.begin()));
  program.viewer.CurrentGraphic = std::move(surface);
  EXPECT_EQ(Entry(0), (std::array<int, 3>{72, 71, 70}));  // blue, green, red of slot 7
  EXPECT_EQ(program.viewer.CurrentGraphic.ColourTable[3], 0);
}

TEST_F(SurfaceTest, SlotZeroOrUnloadedFollowsTheBrightnessLevel) {
  program.viewer.CurrentPalette = 3;
  for (int slot : {0, 6, 99}) {  // no palette, not loaded, beyond the table
    program.viewer.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, 2, 2, 8, slot);
    EXPECT_EQ(Entry(1), (std::array<int, 3>{32, 31, 30})) << slot;
    EXPECT_TRUE(program.viewer.Commands.DimEnabled);
    EXPECT_EQ(program.viewer.Commands.MapPaletteChecked, 1);
  }
  program.viewer.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, 2, 2, 24, 7);
  for (uint8_t b : program.viewer.CurrentGraphic.ColourTable) ASSERT_EQ(b, 0);
  EXPECT_FALSE(program.viewer.Commands.MapPaletteEnabled);
  EXPECT_FALSE(program.viewer.Commands.DimEnabled);
}

TEST_F(SurfaceTest, CommandStatesForAGraphicWithItsOwnPalette) {
  program.game.Palettes.resize(12);
  program.game.Palettes[8].Loaded = true;
  program.viewer.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, 2, 2, 8, 8);
  const CommandStates& c = program.viewer.Commands;
  EXPECT_FALSE(c.DimEnabled);
  EXPECT_FALSE(c.BrightenEnabled);
  EXPECT_TRUE(c.MapPaletteEnabled);
  EXPECT_EQ(c.MapPaletteChecked, 4);
}

TEST_F(SurfaceTest, CopyPixelsTurnsRowsBottomUpAndKeepsPadding) {
  Viewer& v = program.viewer;
  v.PixelBuffer = PixelArray(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) v.PixelBuffer.At(x, y) = static_cast<uint8_t>(10 * y + x + 1);
  v.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, 5, 3, 8, 0);
  CopyPixels(v);
  const auto& bits = v.CurrentGraphic.Bits;
  EXPECT_EQ(bits[2 * 8 + 0], 1);   // (0,0): last row in memory, byte 0
  EXPECT_EQ(bits[0 * 8 + 4], 25);  // (4,2): first row in memory, byte 4
  for (int row = 0; row < 3; ++row)
    for (int pad = 5; pad < 8; ++pad) EXPECT_EQ(bits[row * 8 + pad], 0);
}

TEST_F(SurfaceTest, FreeSurfaceEmptiesOnlyARealSurface) {
  Viewer& v = program.viewer;
  v.CurrentGraphic.NodeIndex = 0;
  FreeSurface(v);
  EXPECT_EQ(v.CurrentGraphic.NodeIndex, 0);  // nothing to free: nothing changes

  v.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, 4, 4, 8, 0);
  v.CurrentGraphic.Kind = GraphicKind::Texture;
  v.CurrentGraphic.NodeIndex = 9;
  v.CurrentGraphic.ItemIndex = 3;
  FreeSurface(v);
  EXPECT_FALSE(v.CurrentGraphic.Exists);
  EXPECT_FALSE(v.CurrentGraphic.Kind.has_value());
  EXPECT_EQ(v.CurrentGraphic.ItemIndex, -1);
  EXPECT_EQ(v.CurrentGraphic.NodeIndex, -1);
  EXPECT_TRUE(v.CurrentGraphic.Bits.empty());
}

TEST_F(SurfaceTest, ApplyPaletteReplacesTheColourTableAndRedraws) {
  program.viewer.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, 2, 2, 8, 0);
  host.Draws.clear();
  ApplyPalette(program, 3);
  EXPECT_EQ(Entry(0), (std::array<int, 3>{32, 31, 30}));
  EXPECT_EQ(host.Draws, std::vector<bool>{false});  // scroll positions kept
}

}  // namespace
}  // namespace pixtrove
