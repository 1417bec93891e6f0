#pragma once
// Showing the surface. The picture itself is drawn by the window (through the
// host); here is the part every drawing passes through whether a window is
// there or not: the Normal Size state.

namespace pixtrove {

struct Program;

void DisplayGraphic(Program& program, bool reset_scroll_bars);

}  // namespace pixtrove
