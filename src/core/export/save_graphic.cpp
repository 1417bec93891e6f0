#include "core/export/save_graphic.h"

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/export/bmp_writer.h"

namespace pixtrove {

bool SaveGraphic(const SaveContext& context) {
  Viewer& viewer = context.viewer;
  GraphicSurface& graphic = viewer.CurrentGraphic;
  if (!graphic.Exists || graphic.NodeIndex <= 5) return false;

  viewer.AutoSave = false;
  context.host.CommandStatesChanged();
  try {
    SaveBitmap(context, SaveFileName(context));
  } catch (const ProgramError& error) {
    ReportError(context.host, context.texts, error, kSaveBitmapCodeSource);
    return false;
  }
  graphic.Saved = true;
  return true;
}

void AutoSaveGraphic(const SaveContext& context) {
  Viewer& viewer = context.viewer;
  GraphicSurface& graphic = viewer.CurrentGraphic;
  if (!viewer.AutoSave || graphic.Saved || !graphic.Exists || viewer.DisplayBusy) return;
  try {
    SaveBitmap(context, SaveFileName(context));
    graphic.Saved = true;
  } catch (const ProgramError& error) {
    ReportError(context.host, context.texts, error, kSaveBitmapCodeSource);
    viewer.AutoSave = false;
    context.host.CommandStatesChanged();
  }
}

}  // namespace pixtrove
