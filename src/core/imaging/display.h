#pragma once
// Showing the surface. The picture itself is drawn by the window (through the
// host); here is the part every drawing passes through whether a window is
// there or not: the Normal Size state.

#include "core/base/host.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

void DisplayGraphic(Viewer& viewer, Host& host, bool reset_scroll_bars);

}  // namespace pixtrove
