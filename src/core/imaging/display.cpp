#include "core/imaging/display.h"

namespace pixtrove {

void DisplayGraphic(Viewer& viewer, Host& host, bool reset_scroll_bars) {
  // Busy while a drawing is under way (setting a scroll bar redraws at
  // once) and for the whole of a save-all run, which draws nothing.
  if (viewer.DisplayBusy) return;
  viewer.DisplayBusy = true;
  viewer.Commands.NormalSizeEnabled = viewer.ZoomPercent != 100;
  host.CommandStatesChanged();
  host.DrawGraphic(reset_scroll_bars);
  viewer.DisplayBusy = false;
}

}  // namespace pixtrove
