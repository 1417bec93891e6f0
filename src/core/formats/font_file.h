#pragma once
// Font files (".fnt") in their small (256 presence bytes) and large (65,000)
// layouts: measured during the scan, drawn as a 16 x 16 glyph sheet when shown.

#include <cstdint>

namespace pixtrove {

struct Program;

void ReadFonts(Program& program);
void ReadFont(Program& program, int32_t index);
bool ShowFont(Program& program, int32_t index, int32_t node_index);

}  // namespace pixtrove
