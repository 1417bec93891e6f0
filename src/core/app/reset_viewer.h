#pragma once

namespace pixtrove {

struct Program;

// The core half of closing a scan: every table a scan loaded is dropped, the
// viewer goes back to its start values (brightness level 2, zoom 100, no
// surface, no graphic commands, empty status) and ScanLoaded is cleared. The
// window does its own half (menus, tree, toolbar) around it.
void ResetViewer(Program& program);

}  // namespace pixtrove
