#pragma once
// A palette shown as a 328 x 328 sheet of 16 x 16 colour swatches.

#include <cstdint>
#include <vector>

#include "core/formats/graphic_records.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

class Host;

// Makes the sheet of palette slot `slot` the surface on show.
bool ShowPalette(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes, int32_t slot,
                 int32_t node_index);

}  // namespace pixtrove
