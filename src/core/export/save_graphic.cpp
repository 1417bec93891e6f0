#include "export/save_graphic.h"

#include "app/errors.h"
#include "app/messages.h"
#include "app/program.h"
#include "export/bmp_writer.h"

namespace pixtrove {

bool SaveGraphic(Program& program) {
  Viewer& viewer = program.viewer;
  GraphicSurface& graphic = viewer.CurrentGraphic;
  if (!graphic.Exists || graphic.NodeIndex <= 5) return false;

  viewer.AutoSave = false;
  program.host.CommandStatesChanged();
  try {
    SaveBitmap(program, SaveFileName(program));
  } catch (const ProgramError& error) {
    ReportError(program, error, kSaveBitmapCodeSource);
    return false;
  }
  graphic.Saved = true;
  return true;
}

}  // namespace pixtrove
