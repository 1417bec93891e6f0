#pragma once
// Showing a graphic and saving it automatically: the two meet here, above
// the display (which knows nothing of saving) and the export.

#include <cstdint>

namespace pixtrove {

struct Program;

// DisplayGraphic, then Auto Save.
void DisplayAndAutoSave(Program& program, bool reset_scroll_bars);

// Selecting a node of the tree (NodeClick), then Auto Save of the graphic it
// showed.
void SelectNode(Program& program, int32_t node_index);

}  // namespace pixtrove
