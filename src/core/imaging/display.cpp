#include "core/imaging/display.h"

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphic_file.h"
#include "core/export/zip_archive.h"

namespace pixtrove {

namespace {

// During a save-all run every graphic shown is written instead of drawn; in
// a ZIP run its file's bytes go straight into the archive, and no file of the
// save folder is written on the way.
void SaveStep(Program& program) {
  Viewer& viewer = program.viewer;
  if (viewer.ZipRunning) {
    ZipBatchStep(program, SaveFileTitle(program), EncodeGraphic(viewer.CurrentGraphic, program.FileFormat));
    return;
  }
  try {
    if (!SaveBitmap(program, SaveFileName(program))) return;  // cancelled while being written
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, kSaveBitmapCodeSource);
    viewer.SaveFailed = true;
  }
}

}  // namespace

void DisplayGraphic(Program& program, bool reset_scroll_bars) {
  Viewer& viewer = program.viewer;
  if (viewer.DisplayBusy) return;
  if (viewer.SaveAllRunning) {
    SaveStep(program);
    return;
  }
  viewer.DisplayBusy = true;
  viewer.Commands.NormalSizeEnabled = viewer.ZoomPercent != 100;
  program.host.CommandStatesChanged();
  program.host.DrawGraphic(reset_scroll_bars);
  viewer.DisplayBusy = false;

  GraphicSurface& graphic = viewer.CurrentGraphic;
  if (viewer.AutoSave && !graphic.Saved && graphic.Exists) {
    try {
      SaveBitmap(program, SaveFileName(program));
      graphic.Saved = true;
    } catch (const ProgramError& error) {
      // Reporting the same failure again at every redraw would bury the
      // user in boxes: Auto Save turns itself off after one report.
      ReportError(program.host, program.LangText, error, kSaveBitmapCodeSource);
      viewer.AutoSave = false;
      program.host.CommandStatesChanged();
    }
  }
}

}  // namespace pixtrove
