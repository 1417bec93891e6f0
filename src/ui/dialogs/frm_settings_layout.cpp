/*
 * Builds the settings dialog's controls: six framed groups, each with a picture in grid column 0
 * and its controls in columns 1 and 2, with OK and Cancel below. The constructor runs the builders
 * in a fixed order, then wires signals, sets the pictures and fills the controls from the saved
 * settings. form_ready_ stays false while Fill runs and turns true only afterwards. Activate sets
 * the language captions and tooltips; the constructor does not call it. SetBoxEnabled both
 * disables a text box and recolours its background.
 */
#include "ui/dialogs/frm_settings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app/program.h"
#include "core/base/messages.h"
#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "ui/app/twips.h"

// frmSettings: its controls, made in the order of the tab chain and placed
// in their frames, with their pictures and their captions in the language
// in use.

namespace pixtrove::ui {

namespace {

// Each frame's picture label is a fixed square of this size, and ShowPictures asks for pixmaps of
// the same size so they fit it exactly.
constexpr int kPictureSize = 24;
// These widths are in twips and go through TwipsToPixels when applied; the browse button only
// shows "...".
constexpr int kBrowseButtonWidth = 405;  // twips
constexpr int kNumberBoxWidth = 855;     // twips
// Game folder box minimum; with column 1 stretching and a fixed-size dialog layout, this sets how
// wide the whole dialog is.
constexpr int kMinimumBoxWidth = 4200;   // twips

}  // namespace

// The builders must run before ConnectControls, which connects the pointers they create and
// filters every child existing at that moment. ShowPictures needs the labels that NewFrame stores.
frmSettings::frmSettings(Program& program, QWidget* owner) : QDialog(owner), program_(program) {
  setObjectName(QStringLiteral("frmSettings"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  form_ready_ = false;
  PlaceBesideOwner(this, owner);

  BuildFolderFrames();
  BuildFormatFrame();
  BuildSlideShowFrame();
  BuildButtons();
  ConnectControls();
  ShowPictures();

  // Controls are filled from the program's settings, read with the program folder path, while
  // form_ready_ is still false.
  Fill(ReadSettingsForm(program_.Settings, program_.ProgramFolder.string()));
  form_ready_ = true;
}

// Frame number index goes to Frame_[index] and its picture to Picture1_[index - 1]. For example,
// NewFrame(6) fills Frame_[6] and Picture1_[5], so Frame_ is used from slot 1. The returned grid
// stretches column 1, and callers place controls in columns 1 and 2.
QGridLayout* frmSettings::NewFrame(int index) {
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
}

// The box is parented to the dialog; adding it to a frame's layout moves it into that group box.
QLineEdit* frmSettings::NewBox(const char* name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QPushButton* frmSettings::NewBrowseButton(const char* name) {
  auto* button = new QPushButton(QStringLiteral("..."), this);
  button->setObjectName(QString::fromLatin1(name));
  // Not auto-default, so focusing it never makes it the default button and Enter stays with OK.
  button->setAutoDefault(false);
  button->setFixedWidth(TwipsToPixels(kBrowseButtonWidth));
  return button;
}

void frmSettings::BuildFolderFrames() {
  QGridLayout* game = NewFrame(1);
  txbGamePath_ = NewBox("txbGamePath");
  txbGamePath_->setMinimumWidth(TwipsToPixels(kMinimumBoxWidth));
  btnBrowseGame_ = NewBrowseButton("btnBrowseGame");
  game->addWidget(txbGamePath_, 0, 1);
  game->addWidget(btnBrowseGame_, 0, 2);

  QGridLayout* report = NewFrame(2);
  chkShowReport_ = new QCheckBox(this);
  chkShowReport_->setObjectName(QStringLiteral("chkShowReport"));
  report->addWidget(chkShowReport_, 0, 1, 1, 2);

  QGridLayout* save = NewFrame(3);
  // Three save choices on rows 0 to 2, with the path box and its button on row 3. The lambda
  // reacts only to the option turning on, so a change of choice calls chooseSaveFolderKind once,
  // with 1, 2 or 3.
  for (int index = 1; index <= 3; ++index) {
    auto* option = new QRadioButton(this);
    option->setObjectName(QStringLiteral("OptSave_%1").arg(index));
    OptSave_[static_cast<size_t>(index)] = option;
    save->addWidget(option, index - 1, 1, 1, 2);
    connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) chooseSaveFolderKind(index);
    });
  }
  txbSavePath_ = NewBox("txbSavePath");
  btnBrowseSave_ = NewBrowseButton("btnBrowseSave");
  save->addWidget(txbSavePath_, 3, 1);
  save->addWidget(btnBrowseSave_, 3, 2);
  // This caption is built here from the save folder path and the language's subfolder text as they
  // stand at construction; Activate does not set it again.
  OptSave_[1]->setText(QString::fromStdString(program_.ProgramSaveFolder.string() + program_.LangText[kSlotSaveSubFolder]));

  QGridLayout* zip = NewFrame(4);
  txbZipName_ = NewBox("txbZipName");
  zip->addWidget(txbZipName_, 0, 1, 1, 2);
}

void frmSettings::BuildFormatFrame() {
  // The format's names are the same in every language.
  QGridLayout* format = NewFrame(6);
  auto* format_row = new QHBoxLayout;
  for (int index = 1; index <= 2; ++index) {
    // Index 1 is BMP and index 2 is PNG; unlike the other option groups, these get no toggled
    // handler here.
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
}

void frmSettings::BuildSlideShowFrame() {
  // Rows: 0 cycle all, 1 cycle next with its count box, 2 delay box with its unit label, 3 repeat.
  QGridLayout* slides = NewFrame(5);
  for (int index = 1; index <= 2; ++index) {
    auto* option = new QRadioButton(this);
    option->setObjectName(QStringLiteral("optSlideShow_%1").arg(index));
    optSlideShow_[static_cast<size_t>(index)] = option;
    // Only the newly checked option reports, so chooseSlideShowOrder gets 1 or 2 once per change.
    connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) chooseSlideShowOrder(index);
    });
  }
  txbSSCycleNext_ = NewBox("txbSSCycleNext");
  txbSSCycleNext_->setFixedWidth(TwipsToPixels(kNumberBoxWidth));
  slides->addWidget(optSlideShow_[1], 0, 1, 1, 2);
  // The count belongs to "cycle next" and stands right beside it.
  auto* next_row = new QHBoxLayout;
  next_row->addWidget(optSlideShow_[2]);
  next_row->addWidget(txbSSCycleNext_);
  next_row->addStretch(1);
  slides->addLayout(next_row, 1, 1, 1, 2);
  txbSSDelay_ = NewBox("txbSSDelay");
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
}

// Also builds the dialog's main layout, so it needs all six Frame_ entries filled by the earlier
// builders.
void frmSettings::BuildButtons() {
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
  // The dialog takes its layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSettings::ConnectControls() {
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
  // Only widgets that exist now get the filter, so controls made after this call would not pass
  // through it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Picture1_[0] to [5] belong to frames 1 to 6 in order; the save folder and file format frames
// show the same tool picture.
void frmSettings::ShowPictures() {
  Picture1_[0]->setPixmap(ToolPixmap(5, kPictureSize));
  Picture1_[1]->setPixmap(WindowIcon().pixmap(kPictureSize, kPictureSize));
  Picture1_[2]->setPixmap(ToolPixmap(1, kPictureSize));
  Picture1_[3]->setPixmap(ToolPixmap(6, kPictureSize));
  Picture1_[4]->setPixmap(ToolPixmap(4, kPictureSize));
  Picture1_[5]->setPixmap(ToolPixmap(1, kPictureSize));
}

// The window title reads LangText directly, while the other captions go through Text. Can be
// called again to apply another language.
void frmSettings::Activate() {
  const Program& p = program_;
  setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + p.LangText[kSlotSettingsTitle]));
  cmdOK_->setText(Text(p, kSlotOk));
  cmdCancel_->setText(Text(p, kSlotCancel));
  // Slots are in frame-number order. For example, index 5 takes frame_slots[4], the slide show
  // title, for Frame_[5], which BuildSlideShowFrame created.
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
  // The save path box reuses the save frame's title as its tooltip.
  txbSavePath_->setToolTip(Text(p, kSlotSettingsSavePathFrame));
  OptSave_[1]->setToolTip(Text(p, kSlotSettingsSaveProgramTip));
  // Joins the game-path word and the subfolder text; OptSave_[1] got its caption once in
  // BuildFolderFrames.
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

// The palette is rebuilt from the box's current one on each call.
void frmSettings::SetBoxEnabled(QLineEdit* box, bool enabled) {
  box->setEnabled(enabled);
  // Enabled and disabled boxes are told apart by their background.
  QPalette colours = box->palette();
  // A disabled box takes the window colour, so it blends into the dialog; active and inactive
  // boxes use the Light colour.
  colours.setColor(QPalette::Disabled, QPalette::Base, colours.color(QPalette::Active, QPalette::Window));
  colours.setColor(QPalette::Active, QPalette::Base, colours.color(QPalette::Active, QPalette::Light));
  colours.setColor(QPalette::Inactive, QPalette::Base, colours.color(QPalette::Inactive, QPalette::Light));
  box->setPalette(colours);
}

}  // namespace pixtrove::ui
