/*
 * Runs the dialog for building a new sprite archive. The constructor fills the archive list from
 * SpritesByArchive, lays out the fields and wires them up. Each edit of the two paths goes through
 * MirrorButtons, which decides whether Show Changes and Build are enabled. Both buttons follow the
 * same path, Request, then Run in a frmSaveAll progress window, then ShowOutcome, and differ only
 * in DryRun. Build also records the target and closes the dialog, but only when the outcome says
 * the archive was written. Both Browse buttons go through ChooseWithDialog, which gives tests a
 * hook before the dialog runs.
 */
#include "ui/export/frm_build_archive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/app/pack_command.h"
#include "core/app/program.h"
#include "core/app/save_commands.h"
#include "core/base/path_text.h"
#include "core/export/archive_sprites.h"
#include "core/scan/game_data.h"
#include "ui/app/dialog_texts.h"
#include "ui/export/frm_save_all.h"

namespace pixtrove::ui {

namespace {

// A colour distance as people read it: the straight-line distance in red,
// green and blue, to one decimal.
QString DistanceText(int32_t squared) { return QString::number(std::sqrt(static_cast<double>(squared)), 'f', 1); }

}  // namespace

frmBuildArchive::frmBuildArchive(Program& program, int16_t archive, QWidget* owner)
    : QDialog(owner), program_(program) {
  setObjectName(QStringLiteral("frmBuildArchive"));
  setWindowTitle(QStringLiteral("Pixtrove - ") + Text(program_, kSlotBuildArchiveTitle));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  cboArchive_ = new QComboBox(this);
  cboArchive_->setObjectName(QStringLiteral("cboArchive"));
  // Each archive of the scanned game becomes an entry whose data is its game file index. The entry
  // whose index equals archive becomes current; when none matches, the first entry added stays
  // current.
  for (const ArchiveSprites& sprites : SpritesByArchive(program_.game)) {
    cboArchive_->addItem(QString::fromStdString(program_.game.GameFiles[static_cast<size_t>(sprites.FileIndex)].FileName),
                         static_cast<int>(sprites.FileIndex));
    if (sprites.FileIndex == archive) cboArchive_->setCurrentIndex(cboArchive_->count() - 1);
  }
  txtPictures_ = new QLineEdit(QString::fromStdString(program_.SavePath), this);
  txtPictures_->setObjectName(QStringLiteral("txtPictures"));
  txtNewArchive_ = new QLineEdit(this);
  txtNewArchive_->setObjectName(QStringLiteral("txtNewArchive"));
  auto* browse_pictures = new QPushButton(Text(program_, kSlotBuildArchiveBrowse), this);
  browse_pictures->setObjectName(QStringLiteral("cmdBrowsePictures"));
  auto* browse_archive = new QPushButton(Text(program_, kSlotBuildArchiveBrowse), this);
  browse_archive->setObjectName(QStringLiteral("cmdBrowseNewArchive"));
  chkExact_ = new QCheckBox(Text(program_, kSlotBuildArchiveExact), this);
  chkExact_->setObjectName(QStringLiteral("chkExact"));
  chkSkipBad_ = new QCheckBox(Text(program_, kSlotBuildArchiveSkipBad), this);
  chkSkipBad_->setObjectName(QStringLiteral("chkSkipBad"));
  txtChanges_ = new QPlainTextEdit(this);
  txtChanges_->setObjectName(QStringLiteral("txtChanges"));
  txtChanges_->setReadOnly(true);
  txtChanges_->setMinimumSize(520, 140);

  auto* buttons = new QDialogButtonBox(this);
  cmdShowChanges_ = buttons->addButton(Text(program_, kSlotBuildArchiveShowChanges), QDialogButtonBox::ActionRole);
  cmdShowChanges_->setObjectName(QStringLiteral("cmdShowChanges"));
  cmdBuild_ = buttons->addButton(Text(program_, kSlotBuildArchiveBuild), QDialogButtonBox::AcceptRole);
  cmdBuild_->setObjectName(QStringLiteral("cmdBuild"));
  cmdCancel_ = buttons->addButton(Text(program_, kSlotCancel), QDialogButtonBox::RejectRole);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Build is the default button, so Enter in a field builds rather than only showing changes.
  cmdBuild_->setDefault(true);

  auto* fields = new QGridLayout;
  // The label is the field's buddy, so the caption's mnemonic moves the focus to the field.
  auto add_row = [&](int row, LangSlot caption, QWidget* field, QWidget* button) {
    auto* label = new QLabel(Text(program_, caption), this);
    label->setBuddy(field);
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
    if (button) fields->addWidget(button, row, 2);
  };
  add_row(0, kSlotBuildArchiveFrom, cboArchive_, nullptr);
  add_row(1, kSlotBuildArchivePictures, txtPictures_, browse_pictures);
  add_row(2, kSlotBuildArchiveTarget, txtNewArchive_, browse_archive);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(chkExact_);
  layout->addWidget(chkSkipBad_);
  layout->addWidget(txtChanges_, 1);
  layout->addWidget(buttons);

  // The new archive goes to the save folder under its archive's name until
  // the user says otherwise; the game's own file is never offered.
  auto follow_archive = [this] {
    // The save path and the archive's file name are joined without adding a separator. The shown
    // changes are cleared because they described the archive chosen before.
    txtNewArchive_->setText(QString::fromStdString(program_.SavePath) + cboArchive_->currentText());
    txtChanges_->clear();
  };
  // This runs once before the signal is connected, so the new archive field is filled from the
  // start.
  follow_archive();
  connect(cboArchive_, &QComboBox::currentIndexChanged, this, follow_archive);
  connect(txtPictures_, &QLineEdit::textChanged, this, [this] { MirrorButtons(); });
  connect(txtNewArchive_, &QLineEdit::textChanged, this, [this] { MirrorButtons(); });
  connect(browse_pictures, &QPushButton::clicked, this, &frmBuildArchive::browsePictures);
  connect(browse_archive, &QPushButton::clicked, this, &frmBuildArchive::browseNewArchive);
  connect(cmdShowChanges_, &QPushButton::clicked, this, &frmBuildArchive::showChanges);
  connect(cmdBuild_, &QPushButton::clicked, this, &frmBuildArchive::build);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The fields are filled before their textChanged signals are connected, so the buttons' first
  // state has to be set here.
  MirrorButtons();
  PlaceBesideOwner(this, owner);
}

void frmBuildArchive::MirrorButtons() {
  // Both buttons need at least one archive and two non-blank paths; for a game with no archives,
  // they stay disabled whatever is typed.
  const bool ready = cboArchive_->count() > 0 && !txtPictures_->text().trimmed().isEmpty() &&
                     !txtNewArchive_->text().trimmed().isEmpty();
  cmdShowChanges_->setEnabled(ready);
  cmdBuild_->setEnabled(ready);
}

PackRequest frmBuildArchive::Request(bool dry_run) const {
  PackRequest request;
  // The game file index stored with the current entry becomes the request's archive.
  request.Archive = static_cast<int16_t>(cboArchive_->currentData().toInt());
  request.Pictures = txtPictures_->text().trimmed().toStdString();
  request.Target = txtNewArchive_->text().trimmed().toStdString();
  request.Exact = chkExact_->isChecked();
  request.SkipBad = chkSkipBad_->isChecked();
  request.DryRun = dry_run;
  request.SaveFolder = PathFromText(program_.SavePath);
  request.Brightness = program_.viewer.CurrentPalette;
  return request;
}

PackOutcome frmBuildArchive::Run(const PackRequest& request) {
  PackOutcome outcome;
  // The run executes on the progress window's worker thread and sees the program only through this
  // const reference. It writes outcome, which is read after exec returns; by then Finish has
  // joined that thread.
  const Program& program = program_;
  frmSaveAll progress(
      program_.host, SavingContext(program_), this,
      [&program, &request, &outcome](SaveAllObserver& observer, Problems&) {
        outcome = PackArchiveCommand(program, request, observer);
      },
      true);
  if (BeforeProgressShown) BeforeProgressShown(progress);
  progress.exec();
  return outcome;
}

void frmBuildArchive::ShowOutcome(const PackOutcome& outcome, bool dry_run) {
  QStringList lines;
  // The summary line appears only when the command got ready to pack; problems are listed either
  // way.
  if (outcome.Ready) {
    lines << Text(program_, kSlotBuildArchiveSummary)
                 .arg(outcome.Replaced)
                 .arg(outcome.Added)
                 .arg(outcome.Dropped)
                 .arg(outcome.OffsetsChanged);
  }
  for (const PictureMapping& mapped : outcome.Mapped) {
    lines << Text(program_, kSlotBuildArchiveMapped)
                 .arg(QString::fromStdString(mapped.File))
                 .arg(mapped.ChangedPixels)
                 .arg(DistanceText(mapped.LargestDistance));
  }
  // Reasons come as the command line gives them, naming the file.
  for (const PackProblem& problem : outcome.Problems) {
    lines << QString::fromStdString(problem.File + ": " + problem.Reason);
  }
  // A ready dry run that was not cancelled gets no "nothing" line; a real build gets one whenever
  // nothing was written.
  if (!outcome.Ready || outcome.Cancelled || (!dry_run && !outcome.Written)) {
    lines << Text(program_, kSlotBuildArchiveNothing);
  }
  txtChanges_->setPlainText(lines.join(QLatin1Char('\n')));
}

void frmBuildArchive::showChanges() {
  // Show Changes runs the whole pack with DryRun set and only shows its outcome; it never records
  // written_.
  ShowOutcome(Run(Request(true)), true);
}

void frmBuildArchive::build() {
  const PackRequest request = Request(false);
  const PackOutcome outcome = Run(request);
  ShowOutcome(outcome, false);
  // When nothing was written, the dialog stays open with the reasons in the changes box.
  if (!outcome.Written) return;
  // The path kept is the trimmed target text that Request put into the request.
  written_ = request.Target;
  accept();
}

std::optional<QString> frmBuildArchive::ChooseWithDialog(QFileDialog& dialog) {
  // The same dialog on every desktop, in the program's language.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (BeforeFileDialogShown) BeforeFileDialogShown(dialog);
  // Cancelling the dialog, or accepting it with no selection, gives nullopt, and the caller then
  // leaves its field unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void frmBuildArchive::browsePictures() {
  // The mnemonic marker is removed for the dialog's title; for example, a caption "&Folder"
  // becomes "Folder".
  QFileDialog dialog(this, Text(program_, kSlotBuildArchivePictures).remove(QLatin1Char('&')), txtPictures_->text());
  dialog.setObjectName(QStringLiteral("dlgPictures"));
  dialog.setFileMode(QFileDialog::Directory);
  // Directory mode with ShowDirsOnly lets the user pick only a folder, and files are not listed.
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (const auto chosen = ChooseWithDialog(dialog)) txtPictures_->setText(*chosen);
}

void frmBuildArchive::browseNewArchive() {
  QFileDialog dialog(this, Text(program_, kSlotBuildArchiveTarget).remove(QLatin1Char('&')), txtNewArchive_->text());
  dialog.setObjectName(QStringLiteral("dlgNewArchive"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Text(program_, kSlotOpenArchiveFilter) + QStringLiteral(" (*.rx)"));
  // A name typed without a suffix gets ".rx" added, so the target always matches the filter.
  dialog.setDefaultSuffix(QStringLiteral("rx"));
  if (const auto chosen = ChooseWithDialog(dialog)) txtNewArchive_->setText(*chosen);
}

}  // namespace pixtrove::ui
