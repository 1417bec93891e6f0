#pragma once
// `frmBrowse`: the folder browser. In "Load" mode it picks the game folder
// and accepts only a folder the core recognises as one (a folder inside the
// game's data tree counts); in "Save" mode it picks the folder graphics are
// saved in. The file system's root stands in for the drive list. It hands
// its choice back to whoever opened it; nothing of the program's own game or
// save folder changes.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

// The folder the user accepted with OK.
struct BrowseChoice {
  // "Load" mode: the game folder, with its closing '/'. "Save" mode: the
  // folder chosen in `Dir1`, exactly as the list gives it.
  std::string Folder;
  std::string Version;  // "Load" mode: the edition installed there
};

class frmBrowse : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { kLoad, kSave };

  frmBrowse(Program& program, QWidget* owner);

  // Set before the dialog is shown.
  void SetMode(Mode mode) { mode_ = mode; }
  Mode GetMode() const { return mode_; }

  // The folder `Dir1` shows, without a trailing '/' except at the root. It
  // holds the file system's own bytes, whatever their encoding: a name that
  // is not UTF-8 is shown with replacement characters but opened as it is.
  const std::string& Folder() const { return folder_; }
  // The folder OK takes: the one highlighted in the list, or the open one
  // when nothing is highlighted. `txtChosen` shows it.
  std::string ChosenFolder() const;
  // What OK accepted; nothing while the dialog is open, and after Cancel.
  const std::optional<BrowseChoice>& Choice() const { return choice_; }
  // Shows a folder in `Dir1`, as opening it in the list does.
  void ShowFolder(const std::string& folder);

  void goUp();
  void acceptFolder();
  void cancelBrowse();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Escape and the close box act as Cancel
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activate();
  void FillFolderList();
  // Opens the item's folder; the focus moves on to OK unless the list keeps
  // it for the keyboard.
  void OpenItem(QTreeWidgetItem* item, bool keep_list_focus);
  void ShowFolderIn(const std::string& folder, bool keep_list_focus);
  void ShowChosenFolder();

  Program& program_;
  Mode mode_ = Mode::kLoad;
  bool form_ready_ = false;
  std::string folder_ = "/";
  std::optional<BrowseChoice> choice_;
  bool closing_ = false;

  QComboBox* Drive1_ = nullptr;
  QTreeWidget* Dir1_ = nullptr;
  QLabel* lblChosen_ = nullptr;
  QLineEdit* txtChosen_ = nullptr;
  QLabel* lblRefused_ = nullptr;
  QToolButton* cmdUp_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Loads the browser, pauses as every dialog does before it is shown, sets
// the mode and shows it modally; before_shown (may be empty) lets tests
// drive the dialog. Returns the browser's choice: nothing when cancelled.
std::optional<BrowseChoice> ShowBrowser(Program& program, QWidget* owner, frmBrowse::Mode mode,
                                        const std::function<void(frmBrowse&)>& before_shown);

}  // namespace pixtrove::ui
