#include "core/app/reset_viewer.h"

#include "core/app/program.h"
#include "core/imaging/surface.h"

namespace pixtrove {

void ResetViewer(Program& program) {
  Viewer& viewer = program.viewer;
  viewer.Status = {};
  ResetGameData(program.game);
  viewer.CurrentPalette = 2;
  program.ScanLoaded = false;
  viewer.ZoomPercent = 100;
  FreeSurface(viewer);
  // The Auto Save check mark survives; every other command state goes.
  viewer.Commands = CommandStates{};
  program.host.CommandStatesChanged();
}

}  // namespace pixtrove
