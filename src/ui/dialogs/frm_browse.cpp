#include "dialogs/frm_browse.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <filesystem>

#include "app/dialog_texts.h"
#include "app/errors.h"
#include "app/file_io.h"
#include "app/messages.h"
#include "app/program.h"
#include "app/twips.h"
#include "scan/check_path.h"
#include "scan/game_folder.h"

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
  Dir1_ = new QListWidget(this);
  Dir1_->setObjectName(QStringLiteral("Dir1"));
  Dir1_->setMinimumSize(TwipsToPixels(4500), TwipsToPixels(3600));
  cmdOK_ = new QPushButton(this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Drive1_, 0, 0);
  layout->addWidget(cmdUp_, 0, 1);
  layout->addWidget(Dir1_, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons, 2, 0, 1, 2);

  connect(cmdUp_, &QToolButton::clicked, this, &frmBrowse::cmdUp_Click);
  connect(cmdOK_, &QPushButton::clicked, this, &frmBrowse::cmdOK_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmBrowse::cmdCancel_Click);
  // Enter or a double click opens a folder.
  connect(Dir1_, &QListWidget::itemActivated, this, &frmBrowse::FolderActivated);
  // The one "drive" is the root.
  connect(Drive1_, &QComboBox::activated, this, [this] { ShowFolder("/"); });

  PlaceBesideOwner(this, owner);
}

void frmBrowse::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!form_ready_) Activate();
}

void frmBrowse::Activate() {
  cmdOK_->setText(Text(program_, 4));
  cmdCancel_->setText(Text(program_, 5));
  cmdUp_->setToolTip(Text(program_, 45));
  Dir1_->setToolTip(Text(program_, 44));
  Drive1_->setToolTip(Text(program_, 46));

  std::string start;
  if (mode_ == Mode::kLoad) {
    setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + program_.LangText[43]));
    program_.GamePath = program_.Settings.ReadSetting("GamePath");
    program_.GameVersion = program_.Settings.ReadSetting("GameVersion");
    start = program_.GamePath.empty() ? FirstGameFolder(program_) : program_.GamePath;
  } else {
    setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + program_.LangText[44]));
    program_.SavePath = program_.Settings.ReadSetting("SavePath");
    start = program_.SavePath.empty() ? program_.ProgramFolder.string() : program_.SavePath;
  }
  // A stored folder that has gone since falls back to its nearest parent
  // that still exists.
  std::filesystem::path folder = Normalised(start);
  while (!FolderExists(folder) && folder.has_parent_path() && folder != folder.parent_path()) {
    folder = folder.parent_path();
  }
  ShowFolder(folder.string());
  form_ready_ = true;
}

void frmBrowse::ShowFolder(const std::string& folder) {
  folder_ = Normalised(folder);
  FillFolderList();
  if (form_ready_) cmdOK_->setFocus();
}

void frmBrowse::FillFolderList() {
  Dir1_->clear();
  const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The folder's line of ancestors from the root, then its sub-folders, each
  // level indented one step further.
  std::vector<std::string> lineage;
  for (std::filesystem::path p = folder_; ; p = p.parent_path()) {
    lineage.insert(lineage.begin(), p.string());
    if (p == p.parent_path() || !p.has_parent_path()) break;
  }
  int depth = 0;
  QListWidgetItem* current = nullptr;
  for (const std::string& path : lineage) {
    const std::string name = path == "/" ? "/" : std::filesystem::path(path).filename().string();
    auto* item = new QListWidgetItem(open_icon, QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(name));
    item->setData(kPathRole, QString::fromStdString(path));
    Dir1_->addItem(item);
    current = item;
    ++depth;
  }
  std::vector<std::string> children;
  try {
    children = ListFolders(folder_);
  } catch (const ProgramError&) {
    // An unreadable folder simply shows no sub-folders.
  }
  for (const std::string& child : children) {
    const std::string path = folder_ == "/" ? "/" + child : folder_ + "/" + child;
    auto* item = new QListWidgetItem(closed_icon, QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(child));
    item->setData(kPathRole, QString::fromStdString(path));
    Dir1_->addItem(item);
  }
  Dir1_->setCurrentItem(current);
}

void frmBrowse::FolderActivated(QListWidgetItem* item) {
  if (item) ShowFolder(item->data(kPathRole).toString().toStdString());
}

void frmBrowse::cmdUp_Click() {
  // At the root there is no earlier drive to go to.
  if (folder_ != "/") ShowFolder(std::filesystem::path(folder_).parent_path().string());
  cmdOK_->setFocus();
}

void frmBrowse::cmdOK_Click() {
  if (mode_ == Mode::kSave) {
    program_.SavePath = folder_;
    closing_ = true;
    accept();
    return;
  }
  if (!AcceptGameFolder(program_, folder_)) {
    program_.host.Beep();
    program_.GamePath.clear();
    program_.GameVersion.clear();
    cmdCancel_->setFocus();
    return;
  }
  program_.Settings.WriteSetting("GamePath", program_.GamePath);
  program_.Settings.WriteSetting("GameVersion", program_.GameVersion);
  closing_ = true;
  accept();
}

void frmBrowse::cmdCancel_Click() {
  if (mode_ == Mode::kLoad) {
    program_.GamePath.clear();
    program_.GameVersion.clear();
  } else {
    program_.SavePath.clear();
  }
  closing_ = true;
  QDialog::reject();
}

void frmBrowse::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  cmdCancel_Click();
}

void ShowBrowser(Program& program, QWidget* owner, frmBrowse::Mode mode,
                 const std::function<void(frmBrowse&)>& before_shown) {
  frmBrowse browse(program, owner);
  QThread::msleep(25);
  browse.SetMode(mode);
  if (before_shown) before_shown(browse);
  browse.exec();
}

}  // namespace pixtrove::ui
