// `frmPixtrove`'s archive commands: File > Build Archive, a new sprite
// archive from edited pictures (its dialog does the work), and File > Open
// Archive, one archive file's sprites shown in the scanned game's colours,
// as a modder checks what Build Archive wrote before copying it into the
// game.

#include <QFileDialog>

#include "core/app/open_archive.h"
#include "core/app/program.h"
#include "core/base/messages.h"
#include "core/export/sprite_sheet.h"
#include "ui/app/dialog_texts.h"
#include "ui/export/frm_build_archive.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/viewer_area.h"

namespace pixtrove::ui {

void frmPixtrove::buildArchive() {
  if (!program_.ScanLoaded) return;
  // The archive of what the user looks at is offered first.
  const int32_t node = area_->GridShown() ? grid_->CurrentNode() : program_.viewer.CurrentGraphic.NodeIndex;
  std::optional<std::filesystem::path> written;
  {
    frmBuildArchive dialog(program_, ArchiveOfNode(program_.game, node), this);
    if (BeforeBuildArchiveShown) BeforeBuildArchiveShown(dialog);
    dialog.exec();
    written = dialog.Written();
  }
  if (!written) return;
  if (ShowMessage(program_.host, program_.LangText[kSlotBuildArchiveBuilt], kStyleInformationYesNo) ==
      MessageResult::kYes) {
    openArchiveFile(written->string());
  }
}

void frmPixtrove::openArchive() {
  if (!program_.ScanLoaded) return;
  QFileDialog dialog(this, Text(program_, kSlotMenuFileOpenArchive).remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                     QString::fromStdString(program_.SavePath));
  dialog.setObjectName(QStringLiteral("dlgOpenArchive"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(Text(program_, kSlotOpenArchiveFilter) + QStringLiteral(" (*.rx *.RX)"));
  if (BeforeFileDialogShown) BeforeFileDialogShown(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  openArchiveFile(dialog.selectedFiles().front().toStdString());
}

void frmPixtrove::openArchiveFile(const std::string& path) {
  // A file that cannot be opened is refused before the scan on show goes.
  if (!ChooseArchive(program_, path)) return;
  ScanAcceptedFolder();
}

}  // namespace pixtrove::ui
