#include "core/export/save_graphic.h"

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/export/bmp_writer.h"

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
    ReportError(program.host, program.LangText, error, kSaveBitmapCodeSource);
    return false;
  }
  graphic.Saved = true;
  return true;
}

void AutoSaveGraphic(Program& program) {
  Viewer& viewer = program.viewer;
  GraphicSurface& graphic = viewer.CurrentGraphic;
  if (!viewer.AutoSave || graphic.Saved || !graphic.Exists || viewer.DisplayBusy) return;
  try {
    SaveBitmap(program, SaveFileName(program));
    graphic.Saved = true;
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, kSaveBitmapCodeSource);
    viewer.AutoSave = false;
    program.host.CommandStatesChanged();
  }
}

}  // namespace pixtrove
