#pragma once
// Palette files (IFF ".bbm"/".lbm"): read at fixed offsets, and shown as a
// 328 x 328 sheet of 16 x 16 colour swatches.

#include <cstdint>

namespace pixtrove {

struct Program;

void ReadPalette(Program& program, int32_t slot);
void LoadRemainingPalettes(Program& program);
bool ShowPalette(Program& program, int32_t slot, int32_t node_index);

}  // namespace pixtrove
