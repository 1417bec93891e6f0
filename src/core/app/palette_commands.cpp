/*
 * Re-colours the graphic on show. Dim and Brighten step the viewer's brightness level within 0 to
 * 5, and MapPalette picks a palette slot or goes back to that level. Each ends in ApplyPalette,
 * which copies a slot's colours into the picture and redraws, while the Dim and Brighten command
 * states follow the level and are mirrored through the host.
 */
#include "core/app/palette_commands.h"

#include "core/app/program.h"
#include "core/base/palette_slots.h"
#include "core/imaging/display.h"
#include "core/imaging/surface.h"

namespace pixtrove {

void ApplyPalette(Program& program, int32_t slot) {
  Picture& picture = program.viewer.CurrentGraphic.Graphic;
  // A slot for which SlotColours finds no colours leaves the palette as it was, and the picture is
  // redrawn all the same.
  if (const auto* colours = SlotColours(program.game.Palettes, slot)) picture.Palette = *colours;
  DisplayGraphic(program.viewer, program.host, false);
}

namespace {
constexpr uint8_t kDarkestLevel = 0;
constexpr uint8_t kBrightestLevel = 5;
}  // namespace

void Dim(Program& program) {
  Viewer& viewer = program.viewer;
  if (viewer.CurrentPalette > kDarkestLevel) {
    --viewer.CurrentPalette;
    ApplyPalette(program, viewer.CurrentPalette);
  }
  // Checked after the step, so a call already at level 0 still disables Dim; level 1 steps to 0
  // and disables it.
  if (viewer.CurrentPalette == kDarkestLevel) viewer.Commands.DimEnabled = false;
  viewer.Commands.BrightenEnabled = true;
  program.host.CommandStatesChanged();
}

void Brighten(Program& program) {
  Viewer& viewer = program.viewer;
  if (viewer.CurrentPalette < kBrightestLevel) {
    ++viewer.CurrentPalette;
    ApplyPalette(program, viewer.CurrentPalette);
  }
  if (viewer.CurrentPalette == kBrightestLevel) viewer.Commands.BrightenEnabled = false;
  viewer.Commands.DimEnabled = true;
  program.host.CommandStatesChanged();
}

void MapPalette(Program& program, int32_t item) {
  Viewer& viewer = program.viewer;
  CommandStates& commands = viewer.Commands;
  // Choosing the item already checked returns before the saved mark or the table entry is touched.
  if (commands.MapPaletteChecked == item) return;

  // New colours make a new picture: Auto Save writes it again.
  viewer.CurrentGraphic.Saved = false;
  commands.SavedMark = false;
  commands.MapPaletteChecked = item;

  // Slot 0 means following the brightness level: item 1 keeps it, and the ApplyPalette call below
  // then uses CurrentPalette in its place.
  int32_t slot = 0;
  if (item == 1) {
    if (viewer.CurrentPalette != kDarkestLevel) commands.DimEnabled = true;
    if (viewer.CurrentPalette < kBrightestLevel) commands.BrightenEnabled = true;
  } else {
    slot = PaletteSlotOfMapPaletteItem(item);
    commands.DimEnabled = false;
    commands.BrightenEnabled = false;
  }
  program.host.CommandStatesChanged();

  GameData& game = program.game;
  const auto kind = viewer.CurrentGraphic.Kind();
  const auto index = static_cast<size_t>(viewer.CurrentGraphic.ItemIndex);
  // Each index is checked against its table, so a graphic with no entry is still re-coloured but
  // no choice is remembered.
  if (kind == GraphicKind::Texture && index < game.Textures.size()) game.Textures[index].Palette = slot;
  else if (kind == GraphicKind::Font && index < game.Fonts.size()) game.Fonts[index].Palette = static_cast<int16_t>(slot);
  else if (kind == GraphicKind::Image && index < game.Sprites.size()) game.Sprites[index].Palette = slot;

  ApplyPalette(program, slot == 0 ? viewer.CurrentPalette : slot);
}

}  // namespace pixtrove
