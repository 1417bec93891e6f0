#pragma once
// Save Palette: a palette node's colours as the three palette files of paint
// programs (see palette_formats.h), in the save folder and named after the
// node: "<node text>.gpl", ".pal" and ".act".

#include <cstdint>

#include "core/base/problems.h"
#include "core/export/save_context.h"

namespace pixtrove {

inline constexpr const char* kSavePaletteCodeSource = "modGraphics_SavePalette";

// Writes the palette of tree node node_index, each file complete or not at
// all. False when the node is no loaded palette, or a write failed (the
// failure recorded in met, naming the file; the files before it stay).
bool SavePaletteFiles(const SaveContext& context, int32_t node_index, Problems& met);

}  // namespace pixtrove
