#pragma once
// Showing the surface. The picture itself is drawn by the window (through the
// host); here are the parts every graphic passes through whether a window is
// there or not: the save-all save step, the Normal Size state and Auto Save.

namespace pixtrove {

struct Program;

void DisplayGraphic(Program& program, bool reset_scroll_bars);

}  // namespace pixtrove
