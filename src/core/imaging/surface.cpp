#include "core/imaging/surface.h"

#include <utility>

#include "core/base/host.h"
#include "core/base/palette_slots.h"

namespace pixtrove {

void SetCommandStatesForNewSurface(CommandStates& commands, Host& host, uint8_t bit_depth,
                                   int32_t palette_choice) {
  commands.MapPaletteChecked = 0;
  if (bit_depth == 8 && palette_choice != 0) {
    // A graphic with a palette of its own does not follow the brightness level.
    commands.DimEnabled = false;
    commands.BrightenEnabled = false;
    commands.MapPaletteEnabled = true;
    commands.MapPaletteChecked = MapPaletteItemOfSlot(palette_choice);
  } else if (bit_depth == 8) {
    // Enabled at either end of the range too: the commands then only move
    // the check of the end reached.
    commands.DimEnabled = true;
    commands.BrightenEnabled = true;
    commands.MapPaletteEnabled = true;
    commands.MapPaletteChecked = 1;
  } else {
    commands.DimEnabled = false;
    commands.BrightenEnabled = false;
    commands.MapPaletteEnabled = false;
  }
  host.CommandStatesChanged();
}

void FreeSurface(Viewer& viewer) {
  GraphicSurface& surface = viewer.CurrentGraphic;
  if (!surface.Exists) return;
  surface = GraphicSurface{};
  surface.ItemIndex = -1;
  surface.NodeIndex = -1;
}

void ShowPicture(Viewer& viewer, Host& host, Picture picture, int32_t item_index, int32_t node_index) {
  FreeSurface(viewer);
  SetCommandStatesForNewSurface(viewer.Commands, host, picture.BitDepth, picture.PaletteChoice);
  GraphicSurface& surface = viewer.CurrentGraphic;
  surface.Exists = true;
  surface.Graphic = std::move(picture);
  surface.Saved = false;
  surface.ItemIndex = item_index;
  surface.NodeIndex = node_index;
}

}  // namespace pixtrove
