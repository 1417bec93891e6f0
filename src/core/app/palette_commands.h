#pragma once
// Brightness and palette mapping: the commands that re-colour the graphic on
// show.

#include <cstdint>

namespace pixtrove {

struct Program;

// Gives the graphic on show the colours of a palette slot and redraws.
void ApplyPalette(Program& program, int32_t slot);

// One brightness level darker / brighter (levels 0 to 5); the graphic on
// show is re-coloured at once if it follows the level.
void Dim(Program& program);
void Brighten(Program& program);

// Colours the graphic on show through Map Palette item `item` (1: back to
// the brightness level; s - 4: palette slot s) and remembers the choice in
// the graphic's table entry until the scan is closed.
void MapPalette(Program& program, int32_t item);

}  // namespace pixtrove
