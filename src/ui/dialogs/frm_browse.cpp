#include "ui/dialogs/frm_browse.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <filesystem>

#include "ui/app/dialog_texts.h"
#include "ui/app/language_words.h"
#include "core/app/scan_command.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/base/setting_keys.h"
#include "core/app/program.h"
#include "ui/app/twips.h"
#include "core/scan/check_path.h"
#include "core/scan/game_folder.h"

namespace pixtrove::ui {

namespace {

constexpr int kPathRole = Qt::UserRole + 1;

// A folder as the list shows it: no trailing '/', except the root itself.
std::string Normalised(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) folder = "/";
  return folder;
}

// Where the game folder is looked for first when none is stored: the sample
// game beside the program when there is one, so that a first scan finds a
// game right away; else the program's own folder.
std::string FirstGameFolder(const Program& program) {
  const std::filesystem::path sample = program.ProgramFolder / "SampleGame";
  if (FolderExists(sample)) return sample.string();
  return program.ProgramFolder.string();
}

}  // namespace

frmBrowse::frmBrowse(Program& program, QWidget* owner) : QDialog(owner), program_(program) {
  setObjectName(QStringLiteral("frmBrowse"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  Drive1_ = new QComboBox(this);
  Drive1_->setObjectName(QStringLiteral("Drive1"));
  Drive1_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("/"));
  cmdUp_ = new QToolButton(this);
  cmdUp_->setObjectName(QStringLiteral("cmdUp"));
  cmdUp_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  Dir1_ = new QTreeWidget(this);
  Dir1_->setObjectName(QStringLiteral("Dir1"));
  Dir1_->setHeaderHidden(true);
  // The folder's ancestors and sub-folders, indented by the view; nothing
  // folds away.
  Dir1_->setRootIsDecorated(false);
  Dir1_->setItemsExpandable(false);
  Dir1_->setMinimumSize(TwipsToPixels(4500), TwipsToPixels(3600));
  Dir1_->installEventFilter(this);
  lblChosen_ = new QLabel(this);
  lblChosen_->setObjectName(QStringLiteral("lblChosen"));
  // Read-only, yet it can be selected and copied; the tab chain skips it.
  txtChosen_ = new QLineEdit(this);
  txtChosen_->setObjectName(QStringLiteral("txtChosen"));
  txtChosen_->setReadOnly(true);
  txtChosen_->setFocusPolicy(Qt::ClickFocus);
  lblChosen_->setBuddy(txtChosen_);
  lblRefused_ = new QLabel(this);
  lblRefused_->setObjectName(QStringLiteral("lblRefused"));
  lblRefused_->setWordWrap(true);
  lblRefused_->hide();
  cmdOK_ = new QPushButton(this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Drive1_, 0, 0);
  layout->addWidget(cmdUp_, 0, 1);
  layout->addWidget(Dir1_, 1, 0, 1, 2);
  auto* chosen_row = new QHBoxLayout;
  chosen_row->addWidget(lblChosen_);
  chosen_row->addWidget(txtChosen_, 1);
  layout->addLayout(chosen_row, 2, 0, 1, 2);
  layout->addWidget(lblRefused_, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons, 4, 0, 1, 2);

  connect(cmdUp_, &QToolButton::clicked, this, &frmBrowse::goUp);
  connect(cmdOK_, &QPushButton::clicked, this, &frmBrowse::acceptFolder);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmBrowse::cancelBrowse);
  // A double click opens a folder; Enter does too (see eventFilter).
  connect(Dir1_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { OpenItem(item, /*keep_list_focus=*/false); });
  connect(Dir1_, &QTreeWidget::itemSelectionChanged, this, &frmBrowse::ShowChosenFolder);
  // The one "drive" is the root.
  connect(Drive1_, &QComboBox::activated, this, [this] { ShowFolder("/"); });

  PlaceBesideOwner(this, owner);
}

void frmBrowse::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!form_ready_) Activate();
}

void frmBrowse::Activate() {
  cmdOK_->setText(Text(program_, kSlotOk));
  cmdCancel_->setText(Text(program_, kSlotCancel));
  cmdUp_->setToolTip(Text(program_, kSlotBrowseUpTip));
  Dir1_->setToolTip(Text(program_, kSlotBrowseSaveTitle));
  Drive1_->setToolTip(Text(program_, kSlotBrowseDriveTip));
  lblChosen_->setText(Text(program_, kSlotBrowseChosenFolder));

  std::string start;
  if (mode_ == Mode::kLoad) {
    setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + program_.LangText[kSlotBrowseGameTitle]));
    start = program_.Settings.ReadSetting(kGamePathKey.Name);
    if (start.empty()) start = FirstGameFolder(program_);
  } else {
    setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + program_.LangText[kSlotBrowseSaveTitle]));
    start = program_.Settings.ReadSetting(kSavePathKey.Name);
    if (start.empty()) start = program_.ProgramFolder.string();
  }
  // A stored folder that has gone since falls back to its nearest parent
  // that still exists.
  std::filesystem::path folder = Normalised(start);
  while (!FolderExists(folder) && folder.has_parent_path() && folder != folder.parent_path()) {
    folder = folder.parent_path();
  }
  ShowFolder(folder.string());
  // The list is what the user works in first, with the keyboard as well.
  Dir1_->setFocus(Qt::OtherFocusReason);
  form_ready_ = true;
}

void frmBrowse::ShowFolder(const std::string& folder) { ShowFolderIn(folder, /*keep_list_focus=*/false); }

void frmBrowse::ShowFolderIn(const std::string& folder, bool keep_list_focus) {
  folder_ = Normalised(folder);
  lblRefused_->hide();
  FillFolderList();
  if (form_ready_ && !keep_list_focus) cmdOK_->setFocus();
}

namespace {

// A name from the file system, shown as UTF-8; bytes that are not UTF-8
// become replacement characters on screen only.
QString ShownName(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray PathBytes(const std::string& path) { return QByteArray(path.data(), static_cast<qsizetype>(path.size())); }

}  // namespace

void frmBrowse::FillFolderList() {
  Dir1_->clear();
  const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The folder's line of ancestors from the root, each one level below the
  // one before, then its sub-folders below it.
  std::vector<std::string> lineage;
  for (std::filesystem::path p = folder_; ; p = p.parent_path()) {
    lineage.insert(lineage.begin(), p.string());
    if (p == p.parent_path() || !p.has_parent_path()) break;
  }
  QTreeWidgetItem* current = nullptr;
  for (const std::string& path : lineage) {
    const std::string name = path == "/" ? "/" : std::filesystem::path(path).filename().string();
    auto* item = current ? new QTreeWidgetItem(current) : new QTreeWidgetItem(Dir1_);
    item->setIcon(0, open_icon);
    item->setText(0, ShownName(name));
    item->setData(0, kPathRole, PathBytes(path));
    current = item;
  }
  std::vector<std::string> children;
  try {
    children = ListFolders(folder_);
  } catch (const ProgramError&) {
    // An unreadable folder simply shows no sub-folders.
  }
  for (const std::string& child : children) {
    const std::string path = folder_ == "/" ? "/" + child : folder_ + "/" + child;
    auto* item = new QTreeWidgetItem(current);
    item->setIcon(0, closed_icon);
    item->setText(0, ShownName(child));
    item->setData(0, kPathRole, PathBytes(path));
  }
  Dir1_->expandAll();
  Dir1_->setCurrentItem(current);
}

std::string frmBrowse::ChosenFolder() const {
  const QTreeWidgetItem* item = Dir1_->currentItem();
  if (!item || !item->isSelected()) return folder_;
  const QByteArray path = item->data(0, kPathRole).toByteArray();
  return std::string(path.constData(), static_cast<size_t>(path.size()));
}

void frmBrowse::ShowChosenFolder() {
  txtChosen_->setText(ShownName(ChosenFolder()));
  // A folder refused before is no longer the one OK would take.
  lblRefused_->hide();
}

void frmBrowse::OpenItem(QTreeWidgetItem* item, bool keep_list_focus) {
  if (!item) return;
  const QByteArray path = item->data(0, kPathRole).toByteArray();
  ShowFolderIn(std::string(path.constData(), static_cast<size_t>(path.size())), keep_list_focus);
}

bool frmBrowse::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the list opens the folder and nothing more: it must not also
  // reach the default button and accept a folder the user has not seen yet.
  if (watched == Dir1_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenItem(Dir1_->currentItem(), /*keep_list_focus=*/true);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmBrowse::goUp() {
  // At the root there is no earlier drive to go to.
  if (folder_ != "/") ShowFolder(std::filesystem::path(folder_).parent_path().string());
  cmdOK_->setFocus();
}

void frmBrowse::acceptFolder() {
  const std::string chosen = ChosenFolder();
  if (mode_ == Mode::kSave) {
    choice_ = BrowseChoice{chosen, ""};
    closing_ = true;
    accept();
    return;
  }
  std::optional<GameFolderChoice> game = AcceptGameFolder(program_.catalog, chosen);
  if (!game) {
    program_.host.Beep();
    // A beep alone goes unheard on many desktops: say what is missing.
    lblRefused_->setText(NotAGameFolderText(program_, chosen));
    lblRefused_->show();
    cmdCancel_->setFocus();
    return;
  }
  // Remembered for the next time the browser opens, even when the dialog
  // that opened it is then cancelled.
  RememberGame(program_.Settings, game->Path, game->Version);
  choice_ = BrowseChoice{game->Path, game->Version};
  closing_ = true;
  accept();
}

void frmBrowse::cancelBrowse() {
  choice_.reset();
  closing_ = true;
  QDialog::reject();
}

void frmBrowse::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  cancelBrowse();
}

std::optional<BrowseChoice> ShowBrowser(Program& program, QWidget* owner, frmBrowse::Mode mode,
                                        const std::function<void(frmBrowse&)>& before_shown) {
  frmBrowse browse(program, owner);
  browse.SetMode(mode);
  if (before_shown) before_shown(browse);
  browse.exec();
  return browse.Choice();
}

}  // namespace pixtrove::ui
