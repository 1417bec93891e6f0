#include "ui/dialogs/frm_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app/program.h"
#include "ui/dialogs/frm_browse.h"

// frmSettings: moving the settings in and out of the controls, the choices
// that switch boxes on and off, the folder browsers, and OK. The controls
// are made in frm_settings_layout.cpp, the checks of what is typed are in
// frm_settings_checks.cpp.

namespace pixtrove::ui {

namespace {

// A check box's state from the value the settings keep (0 clear, 1 ticked,
// 2 greyed), and back.
void SetCheckValue(QCheckBox* box, int value) {
  box->setTristate(value == 2);
  box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

int CheckValue(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

}  // namespace

void frmSettings::Fill(const SettingsFormValues& values) {
  txbGamePath_->setText(QString::fromStdString(values.GamePath));
  SetCheckValue(chkShowReport_, values.ShowReport);
  OptSave_[static_cast<size_t>(values.SaveOption)]->setChecked(true);
  txbSavePath_->setText(QString::fromStdString(values.SavePath));
  txbZipName_->setText(QString::fromStdString(values.ZipName));
  optSlideShow_[static_cast<size_t>(values.SlideShow)]->setChecked(true);
  txbSSCycleNext_->setText(QString::fromStdString(values.CycleCount));
  txbSSDelay_->setText(QString::fromStdString(values.Delay));
  SetCheckValue(chkSSRepeat_, values.Repeat);
  optFileFormat_[values.FileFormat == GraphicFileFormat::kPng ? 2 : 1]->setChecked(true);
  SetCheckValue(chkAlignSprites_, values.AlignSprites);
  // Also when the stored option was the button's default state and no
  // toggle ran.
  const bool other_folder = values.SaveOption == 3;
  SetBoxEnabled(txbSavePath_, other_folder);
  btnBrowseSave_->setEnabled(other_folder);
  SetBoxEnabled(txbSSCycleNext_, values.SlideShow == 2);
}

SettingsFormValues frmSettings::Values() const {
  SettingsFormValues values;
  values.GamePath = txbGamePath_->text().toStdString();
  values.ShowReport = CheckValue(chkShowReport_);
  for (int index = 1; index <= 3; ++index) {
    if (OptSave_[static_cast<size_t>(index)]->isChecked()) values.SaveOption = index;
  }
  values.SavePath = txbSavePath_->text().toStdString();
  values.ZipName = txbZipName_->text().toStdString();
  values.SlideShow = optSlideShow_[2]->isChecked() ? 2 : 1;
  values.CycleCount = txbSSCycleNext_->text().toStdString();
  values.Delay = txbSSDelay_->text().toStdString();
  values.Repeat = CheckValue(chkSSRepeat_);
  values.FileFormat = optFileFormat_[2]->isChecked() ? GraphicFileFormat::kPng : GraphicFileFormat::kBmp;
  values.AlignSprites = CheckValue(chkAlignSprites_);
  return values;
}

void frmSettings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  Activate();
}

void frmSettings::chooseSaveFolderKind(int index) {
  const bool other_folder = index == 3;
  SetBoxEnabled(txbSavePath_, other_folder);
  btnBrowseSave_->setEnabled(other_folder);
  if (other_folder && isVisible()) txbSavePath_->setFocus(Qt::OtherFocusReason);
}

void frmSettings::chooseSlideShowOrder(int index) {
  const bool next = index == 2;
  SetBoxEnabled(txbSSCycleNext_, next);
  if (next && form_ready_) txbSSCycleNext_->setFocus(Qt::OtherFocusReason);
}

void frmSettings::browseGameFolder() {
  const std::optional<BrowseChoice> choice = ShowBrowser(program_, this, frmBrowse::Mode::kLoad, BeforeBrowseShown);
  repaint();
  // The browser wrote an accepted folder to the settings already.
  if (choice) {
    txbGamePath_->setText(QString::fromStdString(choice->Folder));
    passed_[txbGamePath_] = txbGamePath_->text();
    if (pending_ == txbGamePath_) pending_ = nullptr;
  }
  chkShowReport_->setFocus(Qt::OtherFocusReason);
}

void frmSettings::browseSaveFolder() {
  // The save folder in use stays what it was until the settings are loaded
  // again.
  const std::optional<BrowseChoice> choice = ShowBrowser(program_, this, frmBrowse::Mode::kSave, BeforeBrowseShown);
  repaint();
  if (choice) {
    txbSavePath_->setText(QString::fromStdString(WithTrailingSeparator(choice->Folder)));
    passed_[txbSavePath_] = txbSavePath_->text();
    if (pending_ == txbSavePath_) pending_ = nullptr;
  }
  txbZipName_->setFocus(Qt::OtherFocusReason);
}

void frmSettings::acceptSettings() {
  // Enter on a box reaches OK without moving the focus; leaving the box for
  // OK is then checked here, as a click on OK is checked on the way.
  if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); box && box->hasFocus()) {
    if (!LeaveBox(box, cmdOK_)) return;
  }
  // Boxes left without their check (for a browse button whose browser was
  // then cancelled) are checked now: no text that fails is ever written.
  pending_ = nullptr;
  for (QLineEdit* box : {txbGamePath_, txbSavePath_, txbSSDelay_}) {
    if (!box->isEnabled() || !visited_.count(box)) continue;
    if (!Validate(box)) {
      KeepFocus(box);
      return;
    }
  }
  WriteSettingsForm(program_.Settings, Values());
  accept();
}

}  // namespace pixtrove::ui
