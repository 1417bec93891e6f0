#include "imaging/palette_commands.h"

#include "app/program.h"

namespace pixtrove {

void SetCommandStatesForNewSurface(Program& program, uint8_t bit_depth, int32_t palette_choice) {
  CommandStates& commands = program.viewer.Commands;
  commands.MapPaletteChecked = 0;
  if (bit_depth == 8 && palette_choice != 0) {
    // A graphic with a palette of its own does not follow the brightness level.
    commands.DimEnabled = false;
    commands.BrightenEnabled = false;
    commands.MapPaletteEnabled = true;
    commands.MapPaletteChecked = palette_choice - 4;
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
  program.host.CommandStatesChanged();
}

}  // namespace pixtrove
