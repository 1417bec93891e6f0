#pragma once
// A palette drawn as a 328 x 328 sheet of 16 x 16 colour swatches.

#include "core/formats/graphic_records.h"
#include "core/imaging/picture.h"

namespace pixtrove {

// The sheet of a palette: 24 bits, 16 rows of 16 swatches on a grey ground.
Picture RenderPaletteSheet(const PaletteSlot& palette);

}  // namespace pixtrove
