#pragma once
// The program's in-memory options, taken from the settings file.

#include <cstdint>

namespace pixtrove {

struct Program;

// Turns the export and slide-show keys into the in-memory values of the
// program. tree_node_count is the number of nodes of the graphic tree now.
void LoadSettings(Program& program, int32_t tree_node_count);

}  // namespace pixtrove
