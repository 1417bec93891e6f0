#include "ui/dialogs/frm_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "ui/app/twips.h"
#include "core/scan/check_path.h"
#include "ui/dialogs/frm_browse.h"

namespace pixtrove::ui {

namespace {

constexpr int kPictureSize = 24;
constexpr int kBrowseButtonWidth = 405;  // twips
constexpr int kNumberBoxWidth = 855;     // twips
constexpr int kMinimumBoxWidth = 4200;   // twips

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

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

frmSettings::frmSettings(Program& program, QWidget* owner) : QDialog(owner), program_(program) {
  setObjectName(QStringLiteral("frmSettings"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  form_ready_ = false;
  PlaceBesideOwner(this, owner);

  auto frame = [this](int index) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("Frame%1").arg(index));
    Frame_[static_cast<size_t>(index)] = group;
    auto* picture = new QLabel(group);
    picture->setObjectName(QStringLiteral("Picture1_%1").arg(index - 1));
    picture->setFixedSize(kPictureSize, kPictureSize);
    Picture1_[static_cast<size_t>(index - 1)] = picture;
    auto* grid = new QGridLayout(group);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    return grid;
  };
  auto line_edit = [this](const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };
  auto browse_button = [this](const char* name) {
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setFixedWidth(TwipsToPixels(kBrowseButtonWidth));
    return button;
  };

  // The controls are made in the order of the tab chain.
  QGridLayout* game = frame(1);
  txbGamePath_ = line_edit("txbGamePath");
  txbGamePath_->setMinimumWidth(TwipsToPixels(kMinimumBoxWidth));
  btnBrowseGame_ = browse_button("btnBrowseGame");
  game->addWidget(txbGamePath_, 0, 1);
  game->addWidget(btnBrowseGame_, 0, 2);

  QGridLayout* report = frame(2);
  chkShowReport_ = new QCheckBox(this);
  chkShowReport_->setObjectName(QStringLiteral("chkShowReport"));
  report->addWidget(chkShowReport_, 0, 1, 1, 2);

  QGridLayout* save = frame(3);
  for (int index = 1; index <= 3; ++index) {
    auto* option = new QRadioButton(this);
    option->setObjectName(QStringLiteral("OptSave_%1").arg(index));
    OptSave_[static_cast<size_t>(index)] = option;
    save->addWidget(option, index - 1, 1, 1, 2);
    connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) chooseSaveFolderKind(index);
    });
  }
  txbSavePath_ = line_edit("txbSavePath");
  btnBrowseSave_ = browse_button("btnBrowseSave");
  save->addWidget(txbSavePath_, 3, 1);
  save->addWidget(btnBrowseSave_, 3, 2);

  QGridLayout* zip = frame(4);
  txbZipName_ = line_edit("txbZipName");
  zip->addWidget(txbZipName_, 0, 1, 1, 2);

  // The format's names are the same in every language.
  QGridLayout* format = frame(6);
  auto* format_row = new QHBoxLayout;
  for (int index = 1; index <= 2; ++index) {
    auto* option = new QRadioButton(index == 1 ? QStringLiteral("BMP") : QStringLiteral("PNG"), this);
    option->setObjectName(QStringLiteral("optFileFormat_%1").arg(index));
    optFileFormat_[static_cast<size_t>(index)] = option;
    format_row->addWidget(option);
  }
  format_row->addStretch(1);
  format->addLayout(format_row, 0, 1, 1, 2);
  chkAlignSprites_ = new QCheckBox(this);
  chkAlignSprites_->setObjectName(QStringLiteral("chkAlignSprites"));
  format->addWidget(chkAlignSprites_, 1, 1, 1, 2);

  QGridLayout* slides = frame(5);
  for (int index = 1; index <= 2; ++index) {
    auto* option = new QRadioButton(this);
    option->setObjectName(QStringLiteral("optSlideShow_%1").arg(index));
    optSlideShow_[static_cast<size_t>(index)] = option;
    connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) chooseSlideShowOrder(index);
    });
  }
  txbSSCycleNext_ = line_edit("txbSSCycleNext");
  txbSSCycleNext_->setFixedWidth(TwipsToPixels(kNumberBoxWidth));
  slides->addWidget(optSlideShow_[1], 0, 1, 1, 2);
  // The count belongs to "cycle next" and stands right beside it.
  auto* next_row = new QHBoxLayout;
  next_row->addWidget(optSlideShow_[2]);
  next_row->addWidget(txbSSCycleNext_);
  next_row->addStretch(1);
  slides->addLayout(next_row, 1, 1, 1, 2);
  txbSSDelay_ = line_edit("txbSSDelay");
  txbSSDelay_->setFixedWidth(TwipsToPixels(kNumberBoxWidth));
  Label1_ = new QLabel(this);
  Label1_->setObjectName(QStringLiteral("Label1"));
  auto* delay_row = new QHBoxLayout;
  delay_row->addWidget(txbSSDelay_);
  delay_row->addWidget(Label1_);
  delay_row->addStretch(1);
  slides->addLayout(delay_row, 2, 1, 1, 2);
  chkSSRepeat_ = new QCheckBox(this);
  chkSSRepeat_->setObjectName(QStringLiteral("chkSSRepeat"));
  slides->addWidget(chkSSRepeat_, 3, 1, 1, 2);

  cmdOK_ = new QPushButton(this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  // The file format goes with the other saving settings, before the slide show.
  for (const int index : {1, 2, 3, 4, 6, 5}) layout->addWidget(Frame_[static_cast<size_t>(index)]);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnBrowseGame_, &QPushButton::clicked, this, &frmSettings::browseGameFolder);
  connect(btnBrowseSave_, &QPushButton::clicked, this, &frmSettings::browseSaveFolder);
  connect(cmdOK_, &QPushButton::clicked, this, &frmSettings::acceptSettings);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmSettings::reject);
  for (QCheckBox* box : {chkShowReport_, chkSSRepeat_}) {
    // A greyed box from the file can be greyed, but a click makes it plain.
    connect(box, &QCheckBox::stateChanged, this, [box](int state) {
      if (state != Qt::PartiallyChecked) box->setTristate(false);
    });
  }
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  Picture1_[0]->setPixmap(ToolPixmap(5, kPictureSize));
  Picture1_[1]->setPixmap(WindowIcon().pixmap(kPictureSize, kPictureSize));
  Picture1_[2]->setPixmap(ToolPixmap(1, kPictureSize));
  Picture1_[3]->setPixmap(ToolPixmap(6, kPictureSize));
  Picture1_[4]->setPixmap(ToolPixmap(4, kPictureSize));
  Picture1_[5]->setPixmap(ToolPixmap(1, kPictureSize));
  OptSave_[1]->setText(QString::fromStdString(program_.ProgramSaveFolder.string() + program_.LangText[kSlotSaveSubFolder]));

  Fill(ReadSettingsForm(program_.Settings, program_.ProgramFolder.string()));
  form_ready_ = true;
}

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

void frmSettings::Activate() {
  const Program& p = program_;
  setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + p.LangText[kSlotSettingsTitle]));
  cmdOK_->setText(Text(p, kSlotOk));
  cmdCancel_->setText(Text(p, kSlotCancel));
  const LangSlot frame_slots[] = {kSlotSettingsGamePathFrame, kSlotSettingsReportFrame,    kSlotSettingsSavePathFrame,
                                   kSlotSettingsZipFrame,      kSlotSettingsSlideShowFrame, kSlotSettingsFileFormatFrame};
  for (int index = 1; index <= 6; ++index) {
    Frame_[static_cast<size_t>(index)]->setTitle(Text(p, frame_slots[index - 1]));
  }
  txbGamePath_->setToolTip(Text(p, kSlotSettingsGamePathTip));
  chkShowReport_->setText(Text(p, kSlotSettingsShowReport));
  chkAlignSprites_->setText(Text(p, kSlotSettingsAlignSprites));
  chkAlignSprites_->setToolTip(Text(p, kSlotSettingsAlignSpritesTip));
  chkShowReport_->setToolTip(Text(p, kSlotSettingsShowReportTip));
  txbSavePath_->setToolTip(Text(p, kSlotSettingsSavePathFrame));
  OptSave_[1]->setToolTip(Text(p, kSlotSettingsSaveProgramTip));
  OptSave_[2]->setText(Text(p, kSlotSettingsGamePathWord) + Text(p, kSlotSaveSubFolder));
  OptSave_[2]->setToolTip(Text(p, kSlotSettingsSaveGameTip));
  OptSave_[3]->setText(Text(p, kSlotSettingsSaveOther));
  OptSave_[3]->setToolTip(Text(p, kSlotSettingsSaveOtherTip));
  txbZipName_->setToolTip(Text(p, kSlotSettingsZipNameTip));
  optSlideShow_[1]->setText(Text(p, kSlotSettingsCycleAll));
  optSlideShow_[1]->setToolTip(Text(p, kSlotSettingsCycleAllTip));
  optSlideShow_[2]->setText(Text(p, kSlotSettingsCycleNext));
  optSlideShow_[2]->setToolTip(Text(p, kSlotSettingsCycleNextTip));
  txbSSCycleNext_->setToolTip(Text(p, kSlotSettingsCycleCountTip));
  txbSSDelay_->setToolTip(Text(p, kSlotSettingsDelayTip));
  Label1_->setText(Text(p, kSlotSettingsDelayUnit));
  chkSSRepeat_->setText(Text(p, kSlotSettingsRepeat));
  chkSSRepeat_->setToolTip(Text(p, kSlotSettingsRepeatTip));
}

void frmSettings::SetBoxEnabled(QLineEdit* box, bool enabled) {
  box->setEnabled(enabled);
  // Enabled and disabled boxes are told apart by their background.
  QPalette colours = box->palette();
  colours.setColor(QPalette::Disabled, QPalette::Base, colours.color(QPalette::Active, QPalette::Window));
  colours.setColor(QPalette::Active, QPalette::Base, colours.color(QPalette::Active, QPalette::Light));
  colours.setColor(QPalette::Inactive, QPalette::Base, colours.color(QPalette::Inactive, QPalette::Light));
  box->setPalette(colours);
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

bool frmSettings::CausesValidation(const QWidget* target, const QLineEdit* box) const {
  if (target == cmdCancel_) return false;
  // A box may be left for its own browse button unchecked: the user is about
  // to pick the folder instead of typing it.
  if (box == txbGamePath_ && target == btnBrowseGame_) return false;
  if (box == txbSavePath_ && target == btnBrowseSave_) return false;
  return true;
}

bool frmSettings::Validate(QLineEdit* box) {
  if (box == txbSSDelay_) return DelayCheck();
  if (box != txbGamePath_ && box != txbSavePath_) return true;
  const auto passed = passed_.find(box);
  if (passed != passed_.end() && passed->second == box->text()) return true;
  return box == txbGamePath_ ? GamePathCheck() : SavePathCheck();
}

void frmSettings::LostFocus(QLineEdit* box) {
  if (box == txbGamePath_ || box == txbSavePath_) {
    box->setText(QString::fromStdString(WithTrailingSeparator(box->text().toStdString())));
  } else if (box == txbZipName_) {
    box->setText(QString::fromStdString(CorrectZipName(box->text().toStdString())));
  }
}

bool frmSettings::LeaveBox(QLineEdit* box, QWidget* target) {
  if (CausesValidation(target, box) && !Validate(box)) {
    KeepFocus(box);
    return false;
  }
  if (keeper_ == box) keeper_ = nullptr;
  LostFocus(box);
  return true;
}

void frmSettings::KeepFocus(QLineEdit* box) {
  keeper_ = box;
  TakeFocusBack(box);
}

void frmSettings::TakeFocusBack(QLineEdit* box) {
  refocusing_ = true;
  box->setFocus(Qt::OtherFocusReason);
  refocusing_ = false;
  box->selectAll();
}

bool frmSettings::PendingCheckPasses(QWidget* target, Qt::FocusReason reason) {
  // Only the user's own moves count, not the focus the dialog places itself.
  const bool by_user = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                       reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  QLineEdit* box = pending_;
  if (!box || !by_user || target == box || !CausesValidation(target, box)) return true;
  pending_ = nullptr;
  if (Validate(box)) return true;
  KeepFocus(box);
  return false;
}

bool frmSettings::GamePathCheck() {
  const std::string text = txbGamePath_->text().toStdString();
  if (!CheckPath(program_.catalog, text)) {
    program_.host.Beep();
    txbGamePath_->selectAll();
    return false;
  }
  passed_[txbGamePath_] = txbGamePath_->text();
  return true;
}

bool frmSettings::SavePathCheck() {
  const std::string folder = WithTrailingSeparator(txbSavePath_->text().toStdString());
  txbSavePath_->setText(QString::fromStdString(folder));
  // A folder that is not there yet is fine when the user says so: the first
  // graphic saved creates it.
  question_shown_ = !FolderExists(folder);
  if (question_shown_ && ShowMessage(program_.host, SaveFolderQuestion(program_.LangText),
                                           kStyleExclamationOkCancel) != MessageResult::kOk) {
    program_.host.Beep();
    txbSavePath_->selectAll();
    return false;
  }
  passed_[txbSavePath_] = txbSavePath_->text();
  return true;
}

bool frmSettings::DelayCheck() {
  if (!DelayTooLong(txbSSDelay_->text().toStdString())) return true;
  txbSSDelay_->setText(QString::number(kLongestSlideShowDelay));
  program_.host.Beep();
  txbSSDelay_->selectAll();
  return false;
}

bool frmSettings::EnterPressed(QLineEdit* box) {
  if (box == txbGamePath_) {
    if (GamePathCheck()) chkShowReport_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (box == txbSavePath_) {
    if (SavePathCheck()) txbZipName_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (box == txbZipName_) {
    LostFocus(box);
    (optSlideShow_[2]->isChecked() ? optSlideShow_[2] : optSlideShow_[1])->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // The other boxes leave Enter to the dialog: it is OK's.
  return false;
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The click that tried to take the focus from a box that kept it.
      if (drop_next_press_) {
        drop_next_press_ = false;
        return true;
      }
      break;
    case QEvent::KeyPress: {
      auto* box = qobject_cast<QLineEdit*>(watched);
      if (box && IsEnter(static_cast<QKeyEvent*>(event))) return EnterPressed(box);
      break;
    }
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (refocusing_) break;
      // A question box shown by a failed check hands the focus, when it has
      // closed, to the control the user was heading for.
      if (reason == Qt::ActiveWindowFocusReason && keeper_ && watched != keeper_) {
        QTimer::singleShot(0, keeper_, [this, box = keeper_] {
          if (keeper_ == box && isVisible()) TakeFocusBack(box);
        });
        break;
      }
      if (auto* box = qobject_cast<QLineEdit*>(watched)) visited_.insert(box);
      auto* target = qobject_cast<QWidget*>(watched);
      if (!PendingCheckPasses(target, reason)) {
        if (reason == Qt::MouseFocusReason) drop_next_press_ = true;
        return true;
      }
      break;
    }
    case QEvent::FocusOut: {
      auto* box = qobject_cast<QLineEdit*>(watched);
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (!box || refocusing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // The focus has moved already; only a move within the dialog counts
      // (a closing dialog or another window takes it without a check).
      QWidget* target = QApplication::focusWidget();
      if (!target || !isAncestorOf(target)) break;
      question_shown_ = false;
      if (!CausesValidation(target, box) && target != cmdCancel_) pending_ = box;
      const bool left = LeaveBox(box, target);
      // After a failed check, or a question box that took the mouse's
      // release, the click must not go on to act.
      if (reason == Qt::MouseFocusReason && (!left || question_shown_)) drop_next_press_ = true;
      if (!left) return true;
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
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
