#pragma once
// The graphic on show: a picture put on show, released, and the command
// states that follow it.

#include <cstdint>

#include "core/imaging/picture.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

class Host;

// The command states that follow a new graphic of the given depth; palette
// choice 0 is a graphic that follows the brightness level.
void SetCommandStatesForNewSurface(CommandStates& commands, Host& host, uint8_t bit_depth,
                                   int32_t palette_choice);

// Releases the graphic on show, if any, and marks CurrentGraphic as empty.
void FreeSurface(Viewer& viewer);

// Makes picture the graphic on show (not drawn yet), as graphic item_index
// of its kind's table and tree node node_index, with the command states
// that follow it (Dim, Brighten, Map Palette).
void ShowPicture(Viewer& viewer, Host& host, Picture picture, int32_t item_index, int32_t node_index);

}  // namespace pixtrove
