#pragma once
// Resource archives (".rx"): sprites registered during the scan from their
// headers alone, their pixels read from the archive when shown.

#include <cstdint>

namespace pixtrove {

struct Program;

void ReadArchives(Program& program);
void CheckImageFile(Program& program, int32_t index);
bool ShowImage(Program& program, int32_t sprite, int32_t node_index);

}  // namespace pixtrove
