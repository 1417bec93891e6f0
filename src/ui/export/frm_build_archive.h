#pragma once
// `frmBuildArchive`: File > Build Archive. A new sprite archive from an
// archive of the scanned game and a folder of edited pictures: the user
// names the three, sees what would change (sprites replaced, added,
// dropped, given a new offset, pictures whose colours were mapped) before
// anything is written, then builds it with the progress window and Cancel.
// The packing is the core's (PackArchiveCommand); the game's own files are
// never written from here.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/export/archive_pack.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

class frmSaveAll;

class frmBuildArchive : public QDialog {
  Q_OBJECT

 public:
  // archive: the game file of the archive offered first (0: the first).
  frmBuildArchive(Program& program, int16_t archive, QWidget* owner);

  // The new archive, once Build has written it.
  const std::optional<std::filesystem::path>& Written() const { return written_; }

  // Let a test act on the progress window and the folder and file dialogs.
  std::function<void(frmSaveAll&)> BeforeProgressShown;
  std::function<void(QFileDialog&)> BeforeFileDialogShown;

  void showChanges();
  void build();
  void browsePictures();
  void browseNewArchive();

 private:
  PackRequest Request(bool dry_run) const;
  // The run in the progress window; nothing when it could not be started.
  PackOutcome Run(const PackRequest& request);
  // What the run changed or would change, or why it wrote nothing.
  void ShowOutcome(const PackOutcome& outcome, bool dry_run);
  void MirrorButtons();
  std::optional<QString> ChooseWithDialog(QFileDialog& dialog);

  Program& program_;
  std::optional<std::filesystem::path> written_;
  QComboBox* cboArchive_ = nullptr;
  QLineEdit* txtPictures_ = nullptr;
  QLineEdit* txtNewArchive_ = nullptr;
  QCheckBox* chkExact_ = nullptr;
  QCheckBox* chkSkipBad_ = nullptr;
  QPlainTextEdit* txtChanges_ = nullptr;
  QPushButton* cmdShowChanges_ = nullptr;
  QPushButton* cmdBuild_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace pixtrove::ui
