/*
 * Writes the graphic on show to its save file, either on request or as Auto Save after a drawing.
 * Both record a failed write in met under the SaveBitmap code source, and both set the graphic's
 * Saved mark only after the write succeeds.
 */
#include "core/export/save_graphic.h"

#include "core/base/errors.h"
#include "core/export/bmp_writer.h"

namespace pixtrove {

bool SaveGraphic(const SaveContext& context, Problems& met) {
  Viewer& viewer = context.viewer;
  GraphicSurface& graphic = viewer.CurrentGraphic;
  if (!graphic.Exists || graphic.NodeIndex < kFirstGraphicNode) return false;

  viewer.AutoSave = false;
  try {
    SaveBitmap(context, SaveFileName(context));
  } catch (const ProgramError& error) {
    met.Report(error, kSaveBitmapCodeSource);
    return false;
  }
  graphic.Saved = true;
  return true;
}

void AutoSaveGraphic(const SaveContext& context, Problems& met) {
  Viewer& viewer = context.viewer;
  GraphicSurface& graphic = viewer.CurrentGraphic;
  // The Saved mark keeps a redraw from writing the same graphic twice. A display that is still
  // busy is left for a later call.
  if (!viewer.AutoSave || graphic.Saved || !graphic.Exists || viewer.DisplayBusy) return;
  try {
    SaveBitmap(context, SaveFileName(context));
    graphic.Saved = true;
  } catch (const ProgramError& error) {
    met.Report(error, kSaveBitmapCodeSource);
    viewer.AutoSave = false;
  }
}

}  // namespace pixtrove
