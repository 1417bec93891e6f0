#pragma once
// `frmSettings`: the settings dialog. Six framed groups (game folder, scan
// report, save folder, ZIP archive name, file format, slide show) filled from
// the settings file, checked while the user types, and written back on OK.
//
// A text box is checked when the focus leaves it for a control that asks for
// the check, as the old "Validate" event did: every control except `cmdCancel`
// and, while the box is left for it, the box's own browse button. A box whose
// check fails keeps the focus, and the click that tried to take it is
// dropped.

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/app/settings_form.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

class frmBrowse;

class frmSettings : public QDialog {
  Q_OBJECT

 public:
  // The Load handling: placed beside owner, pictures, every control filled
  // from the settings file.
  frmSettings(Program& program, QWidget* owner);

  void acceptSettings();
  void browseGameFolder();
  void browseSaveFolder();
  void chooseSaveFolderKind(int index);
  void chooseSlideShowOrder(int index);

  // What the controls hold now, as OK would write it.
  SettingsFormValues Values() const;

  // Runs before the folder browser is shown, and lets a test act on it.
  std::function<void(frmBrowse&)> BeforeBrowseShown;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // frm_settings_layout.cpp: the controls and their captions.
  QGridLayout* NewFrame(int index);
  QLineEdit* NewBox(const char* name);
  QPushButton* NewBrowseButton(const char* name);
  void BuildFolderFrames();
  void BuildFormatFrame();
  void BuildSlideShowFrame();
  void BuildButtons();
  void ConnectControls();
  void ShowPictures();
  void Activate();
  static void SetBoxEnabled(QLineEdit* box, bool enabled);

  void Fill(const SettingsFormValues& values);

  // frm_settings_checks.cpp: the checks of typed texts and the focus.
  // The focus leaves box for target: the check when target asks for it, then
  // the box's own leaving rule. False when the box is to keep the focus.
  bool LeaveBox(QLineEdit* box, QWidget* target);
  bool CausesValidation(const QWidget* target, const QLineEdit* box) const;
  bool Validate(QLineEdit* box);
  void LostFocus(QLineEdit* box);
  bool GamePathCheck();
  bool SavePathCheck();
  bool DelayCheck();
  bool EnterPressed(QLineEdit* box);
  bool PendingCheckPasses(QWidget* target, Qt::FocusReason reason);
  void KeepFocus(QLineEdit* box);
  void TakeFocusBack(QLineEdit* box);

  Program& program_;
  bool form_ready_ = false;
  bool activated_ = false;
  bool refocusing_ = false;
  bool drop_next_press_ = false;
  bool question_shown_ = false;
  // The text each box last passed its check with; leaving it again unchanged
  // does not ask again (the save folder question would otherwise come twice
  // after Enter).
  std::map<const QLineEdit*, QString> passed_;
  // Boxes that have had the focus: only their texts can have failed a check
  // (a text that never had the focus is written back as it was loaded).
  std::set<const QLineEdit*> visited_;
  // A box left for its own browse button, its check still owed: it is made
  // when the user moves on to another control or presses OK.
  QLineEdit* pending_ = nullptr;
  // A box whose text failed its check: the focus the window system hands
  // back when a question box has closed (which can come long after) returns
  // to it, until the user leaves it with a text that passes.
  QLineEdit* keeper_ = nullptr;

  std::array<QGroupBox*, 7> Frame_{};       // `Frame1` to `Frame6` at 1..6
  std::array<QLabel*, 6> Picture1_{};       // `Picture1(0)` to `Picture1(5)`
  QLineEdit* txbGamePath_ = nullptr;
  QPushButton* btnBrowseGame_ = nullptr;
  QCheckBox* chkShowReport_ = nullptr;
  std::array<QRadioButton*, 4> OptSave_{};  // 1..3
  QLineEdit* txbSavePath_ = nullptr;
  QPushButton* btnBrowseSave_ = nullptr;
  QLineEdit* txbZipName_ = nullptr;
  std::array<QRadioButton*, 3> optFileFormat_{};  // 1 BMP, 2 PNG
  QCheckBox* chkAlignSprites_ = nullptr;
  std::array<QRadioButton*, 3> optSlideShow_{};  // 1..2
  QLineEdit* txbSSCycleNext_ = nullptr;
  QLineEdit* txbSSDelay_ = nullptr;
  QLabel* Label1_ = nullptr;
  QCheckBox* chkSSRepeat_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace pixtrove::ui
