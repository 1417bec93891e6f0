/*
 * Tests the palette commands Dim, Brighten and MapPalette. The fixture gives a program twelve
 * palette slots, and each slot is filled with its own index, so the first colour byte of a shown
 * graphic tells which slot coloured it. ShowTexture colours a 2x2 texture picture using that
 * texture's stored palette and the viewer's current level, then hands the picture to the viewer.
 * Each test then runs commands and reads back the colour, the saved flag and the enabled and
 * checked states. The host records draws, so a test can tell when a command re-coloured nothing.
 */
#include "core/app/palette_commands.h"

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/imaging/surface.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

class PaletteCommandsTest : public ::testing::Test {
 protected:
  PaletteCommandsTest() : program(host, dir.Path()) {
    // Slot N is filled with byte N throughout, so a Red0 of 7 means slot 7 did the colouring.
    program.game.Palettes.assign(12, PaletteSlot{});
    for (int slot = 0; slot < 12; ++slot) {
      program.game.Palettes[slot].Loaded = true;
      program.game.Palettes[slot].Colours.fill(static_cast<uint8_t>(slot));
    }
    program.game.Textures.assign(2, TextureEntry{});
    program.game.Fonts.assign(1, FontEntry{});
    // The font's palette 8 is checked at the end of the last test, to prove that MapPalette with
    // no graphic leaves font entries alone.
    program.game.Fonts[0].Palette = 8;
  }
  void ShowTexture(int index) {
    Picture picture;
    picture.Kind = GraphicKind::Texture;
    picture.Width = picture.Height = 2;
    picture.Pixels.resize(4);
    // The picture is coloured before it is shown, so the viewer receives an already coloured
    // picture.
    ColourPicture(picture, program.game.Palettes, program.game.Textures[static_cast<size_t>(index)].Palette,
                  program.viewer.CurrentPalette);
    ShowPicture(program.viewer, program.host, std::move(picture), index, 6);
  }
  int Red0() const { return program.viewer.CurrentGraphic.Graphic.Palette[0]; }
  const CommandStates& Commands() const { return program.viewer.Commands; }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(PaletteCommandsTest, DimAndBrightenStepThroughTheSixLevels) {
  // Texture 0 uses palette 0, so here the slot equals the level: Red0 is 1 after one Dim and 5
  // after five Brightens.
  ShowTexture(0);
  Dim(program);
  EXPECT_EQ(Red0(), 1);
  Dim(program);
  EXPECT_EQ(program.viewer.CurrentPalette, 0);
  EXPECT_FALSE(Commands().DimEnabled);
  // Five steps up from level 0 reach level 5, the top, which disables Brighten and re-enables Dim.
  for (int i = 0; i < 5; ++i) Brighten(program);
  EXPECT_EQ(program.viewer.CurrentPalette, 5);
  EXPECT_EQ(Red0(), 5);
  EXPECT_FALSE(Commands().BrightenEnabled);
  EXPECT_TRUE(Commands().DimEnabled);

  // A new graphic at the top level enables both; Brighten then only disables itself.
  ShowTexture(1);
  EXPECT_TRUE(Commands().BrightenEnabled);
  // The draw count is taken before the Brighten at the top level so the test can show that the
  // call changed only the enable state.
  const size_t draws = host.Draws.size();
  Brighten(program);
  EXPECT_EQ(program.viewer.CurrentPalette, 5);
  EXPECT_EQ(host.Draws.size(), draws);  // nothing re-coloured
  EXPECT_FALSE(Commands().BrightenEnabled);
  EXPECT_TRUE(Commands().DimEnabled);
}

TEST_F(PaletteCommandsTest, MappingIsRememberedForTheGraphic) {
  ShowTexture(0);
  program.viewer.CurrentGraphic.Saved = true;
  // The mapped slot is written into the texture entry, which is why showing texture 0 again later
  // is coloured with slot 7.
  MapPalette(program, 3);  // palette slot 7
  EXPECT_EQ(Red0(), 7);
  EXPECT_FALSE(program.viewer.CurrentGraphic.Saved);
  EXPECT_EQ(program.game.Textures[0].Palette, 7);
  // While a palette is mapped, both brightness commands are disabled.
  EXPECT_FALSE(Commands().DimEnabled);
  EXPECT_FALSE(Commands().BrightenEnabled);

  ShowTexture(1);
  // The check mark follows the shown graphic: unmapped texture 1 shows item 1, and texture 0 shows
  // its stored item 3.
  EXPECT_EQ(Commands().MapPaletteChecked, 1);
  ShowTexture(0);
  EXPECT_EQ(Commands().MapPaletteChecked, 3);
  EXPECT_EQ(Red0(), 7);

  // The checked item again changes nothing, not even the saved flag.
  program.viewer.CurrentGraphic.Saved = true;
  MapPalette(program, 3);
  EXPECT_TRUE(program.viewer.CurrentGraphic.Saved);

  // Back to the brightness level at level 0: Brighten comes back, Dim does not.
  program.viewer.CurrentPalette = 0;
  // Item 1 returns the texture to palette 0 and brightness stepping, at the level set just above.
  MapPalette(program, 1);
  EXPECT_EQ(program.game.Textures[0].Palette, 0);
  EXPECT_EQ(Red0(), 0);
  EXPECT_TRUE(Commands().BrightenEnabled);
  EXPECT_FALSE(Commands().DimEnabled);
}

TEST_F(PaletteCommandsTest, WithNoGraphicOnlyTheCheckMarkMoves) {
  ShowTexture(0);
  // After FreeSurface there is no current graphic, so MapPalette has no entry to store a palette
  // in.
  FreeSurface(program.viewer);  // a category node was chosen
  MapPalette(program, 4);
  EXPECT_EQ(Commands().MapPaletteChecked, 4);
  EXPECT_EQ(program.game.Textures[0].Palette, 0);
  EXPECT_EQ(program.game.Fonts[0].Palette, 8);
}

}  // namespace
}  // namespace pixtrove
