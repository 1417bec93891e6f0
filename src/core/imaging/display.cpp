#include "core/imaging/display.h"

#include "core/app/program.h"

namespace pixtrove {

void DisplayGraphic(Program& program, bool reset_scroll_bars) {
  Viewer& viewer = program.viewer;
  // Busy while a drawing is under way (setting a scroll bar redraws at
  // once) and for the whole of a save-all run, which draws nothing.
  if (viewer.DisplayBusy) return;
  viewer.DisplayBusy = true;
  viewer.Commands.NormalSizeEnabled = viewer.ZoomPercent != 100;
  program.host.CommandStatesChanged();
  program.host.DrawGraphic(reset_scroll_bars);
  viewer.DisplayBusy = false;
}

}  // namespace pixtrove
