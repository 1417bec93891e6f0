/*
 * Checks how a picture is put on show. ColourPicture takes the picture's own palette slot when
 * that slot is loaded, or else the viewer's current palette, and ShowPicture sets the command
 * states to match. FreeSurface clears the graphic and its indices, and ApplyPalette swaps in
 * another slot's colours and redraws. The fixture fills ten slots, of which only 2, 3 and 7 are
 * loaded.
 */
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
  // Each byte of slot s is s * 10 + i % 3, so every entry of slot 7 reads (70, 71, 72) and every
  // entry of slot 3 reads (30, 31, 32).
  SurfaceTest() : program(host, dir.Path()) {
    program.game.Palettes.assign(10, PaletteSlot{});
    for (int slot : {2, 3, 7}) {
      PaletteSlot& p = program.game.Palettes[slot];
      p.Loaded = true;
      for (int i = 0; i < 768; ++i) p.Colours[i] = static_cast<uint8_t>(slot * 10 + i % 3);
    }
  }
  // An 8-bit (or 24-bit) picture of 2 x 2 in the colours of slot, put on show.
  void Show(int32_t slot, uint8_t depth = 8) {
    Picture picture;
    picture.Kind = GraphicKind::Texture;
    picture.Width = picture.Height = 2;
    picture.BitDepth = depth;
    picture.Pixels.resize(picture.RowBytes() * 2);
    if (depth == 8) ColourPicture(picture, program.game.Palettes, slot, program.viewer.CurrentPalette);
    // Item index 3 and node index 9 are the values FreeSurfaceEmptiesOnlyARealSurface checks after
    // a show.
    ShowPicture(program.viewer, program.host, std::move(picture), 3, 9);
  }
  // Red, green, blue of palette entry i of the graphic on show.
  std::array<int, 3> Entry(int i) const {
    const auto& p = program.viewer.CurrentGraphic.Graphic.Palette;
    return {p[3 * i], p[3 * i + 1], p[3 * i + 2]};
  }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(SurfaceTest, AGraphicWithItsOwnPaletteHasItsColoursAndTheCommandsThatFollow) {
  program.game.Palettes.resize(12);
  // Slot 8 is a loaded copy of slot 7, so the graphic takes slot 7's colours and PaletteChoice 8.
  // Dimming and brightening stay off.
  program.game.Palettes[8] = program.game.Palettes[7];
  Show(8);
  EXPECT_EQ(Entry(0), (std::array<int, 3>{70, 71, 72}));
  EXPECT_EQ(program.viewer.CurrentGraphic.Graphic.PaletteChoice, 8);
  const CommandStates& c = program.viewer.Commands;
  EXPECT_FALSE(c.DimEnabled);
  EXPECT_FALSE(c.BrightenEnabled);
  EXPECT_TRUE(c.MapPaletteEnabled);
  EXPECT_EQ(c.MapPaletteChecked, 4);
}

TEST_F(SurfaceTest, SlotZeroOrUnloadedFollowsTheBrightnessLevel) {
  program.viewer.CurrentPalette = 3;
  // Slot 0, an unloaded slot and a slot past the table all fall back to the current palette, slot
  // 3, with PaletteChoice 0.
  for (int slot : {0, 6, 99}) {  // no palette, not loaded, beyond the table
    Show(slot);
    EXPECT_EQ(Entry(1), (std::array<int, 3>{30, 31, 32})) << slot;
    EXPECT_EQ(program.viewer.CurrentGraphic.Graphic.PaletteChoice, 0);
    EXPECT_TRUE(program.viewer.Commands.DimEnabled);
    EXPECT_EQ(program.viewer.Commands.MapPaletteChecked, 1);
  }
  // At 24 bits ColourPicture is not called, and the colour commands are off.
  Show(7, 24);  // a palette sheet: no colour commands
  EXPECT_FALSE(program.viewer.Commands.MapPaletteEnabled);
  EXPECT_FALSE(program.viewer.Commands.DimEnabled);
}

TEST_F(SurfaceTest, FreeSurfaceEmptiesOnlyARealSurface) {
  Viewer& v = program.viewer;
  v.CurrentGraphic.NodeIndex = 0;
  // With no graphic existing, the NodeIndex of 0 is left as it is.
  FreeSurface(v);
  EXPECT_EQ(v.CurrentGraphic.NodeIndex, 0);  // nothing to free: nothing changes

  Show(0);
  EXPECT_TRUE(v.CurrentGraphic.Exists);
  EXPECT_EQ(v.CurrentGraphic.NodeIndex, 9);
  EXPECT_EQ(v.CurrentGraphic.ItemIndex, 3);
  FreeSurface(v);
  EXPECT_FALSE(v.CurrentGraphic.Exists);
  EXPECT_EQ(v.CurrentGraphic.ItemIndex, -1);
  EXPECT_EQ(v.CurrentGraphic.NodeIndex, -1);
  EXPECT_TRUE(v.CurrentGraphic.Graphic.Pixels.empty());
}

TEST_F(SurfaceTest, ApplyPaletteReplacesTheColoursAndRedraws) {
  Show(0);
  host.Draws.clear();
  ApplyPalette(program, 3);
  EXPECT_EQ(Entry(0), (std::array<int, 3>{30, 31, 32}));
  // ApplyPalette redraws exactly once, passing false.
  EXPECT_EQ(host.Draws, std::vector<bool>{false});  // scroll positions kept
}

}  // namespace
}  // namespace pixtrove
