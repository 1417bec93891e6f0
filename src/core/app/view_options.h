#pragma once
// The View menu's check items that the program keeps between runs.

namespace pixtrove {

struct Program;

// View > Show Origin on when it was off and off when it was on, written to
// the settings file at once; its new state. The window draws again.
bool ToggleShowOrigin(Program& program);

}  // namespace pixtrove
