#pragma once
// The palette pass of a scan: each palette slot's file read and its colour
// map kept in the slot.

#include <cstdint>

namespace pixtrove {

struct Program;

void ReadPalette(Program& program, int32_t slot);
void LoadRemainingPalettes(Program& program);

}  // namespace pixtrove
