#pragma once
// Brightness and palette mapping: the commands that re-colour the graphic on
// show, and the command states a new surface brings.

#include <cstdint>

namespace pixtrove {

struct Program;

// The command states for a new surface: bit depth and the palette choice made
// by CreateSurface (before 0 is replaced by the brightness level).
void SetCommandStatesForNewSurface(Program& program, uint8_t bit_depth, int32_t palette_choice);

}  // namespace pixtrove
