// `frmPixtrove`'s saving commands and Options > Settings: Save Graphic, Save
// All, Save all to ZIP. What they write and how is the core's; these handlers
// open the dialogs and put the window in order afterwards.

#include <QTreeView>

#include "core/app/load_settings.h"
#include "core/app/save_commands.h"
#include "core/app/program.h"
#include "core/base/settings.h"
#include "ui/dialogs/frm_settings.h"
#include "ui/export/frm_save_all.h"
#include "core/export/save_graphic.h"
#include "core/export/sprite_sheet.h"
#include "core/export/zip_archive.h"
#include "core/imaging/surface.h"
#include "core/scan/graphic_tree.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/viewer_area.h"

namespace pixtrove::ui {

void frmPixtrove::saveGraphic() {
  SaveGraphic(program_);
  MirrorCommandStates();
}

void frmPixtrove::savePalette() { SavePalette(program_); }

void frmPixtrove::saveAll(GraphicSink* zip) {
  // The run renders every graphic by itself: the tree, its selection and
  // the graphic on show stay as they were.
  frmSaveAll dialog(program_.host, SavingContext(program_), this, zip);
  if (BeforeSaveAllShown) BeforeSaveAllShown(dialog);
  dialog.exec();
  MirrorCommandStates();
}

void frmPixtrove::saveAllToZip() {
  // The replace question, the read-me and the archive, with their failure
  // messages; when they went through, the run below feeds the archive.
  const auto zip = PrepareZipExport(program_);
  if (!zip) return;
  saveAll(zip.get());
}

void frmPixtrove::saveSpriteSheet() {
  SheetOptions options;
  options.Archive = ArchiveOfNode(program_.game, program_.viewer.CurrentGraphic.NodeIndex);
  if (options.Archive == 0) return;
  options.Aligned = program_.AlignSprites;
  frmSaveAll dialog(program_.host, SavingContext(program_), this, options);
  if (BeforeSaveAllShown) BeforeSaveAllShown(dialog);
  dialog.exec();
}

void frmPixtrove::saveSelected() {
  SaveContext context = SavingContext(program_);
  context.Selection = grid_->SelectedNodes();
  if (context.Selection.empty()) return;
  frmSaveAll dialog(program_.host, std::move(context), this);
  if (BeforeSaveAllShown) BeforeSaveAllShown(dialog);
  dialog.exec();
  MirrorCommandStates();
}

void frmPixtrove::showSettings() {
  {
    frmSettings dialog(program_, this);
    if (BeforeSettingsShown) BeforeSettingsShown(dialog);
    dialog.exec();
  }
  // The dialog edits only the file; the values in use follow it here, and
  // the slide-show count needs the loaded tree.
  if (program_.ScanLoaded) LoadSettings(program_, static_cast<int32_t>(program_.game.Tree.size()));
}

}  // namespace pixtrove::ui
