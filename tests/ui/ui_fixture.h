#pragma once
// What every window test needs: a program folder with the language files, a
// host whose message boxes answer at once, small game folders, and a way to
// run the Scan command without a user at the folder browser.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/program.h"
#include "ui/app/ui_host.h"
#include "support/temp_folder.h"

namespace pixtrove::ui {
class frmPixtrove;
}

namespace pixtrove::testing {

struct ShownMessage {
  std::string Text;
  MessageStyle Style;
};

// The desktop host with recorded boxes; events are still processed, so the
// windows behave as on screen.
class RecordingUiHost : public ui::UiHost {
 public:
  void Yield() override;
  MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) override;
  void ShowErrorReport(const ErrorReport& report, const ProgramError& error,
                       std::string_view code_source) override;
  void Beep() override { ++Beeps; }

  std::vector<ShownMessage> Messages;
  std::vector<std::string> ErrorReports;  // as plain text
  // Runs as each error report is shown.
  std::function<void()> OnErrorReport;
  MessageResult NextAnswer = MessageResult::kOk;  // the button "pressed" in every message box
  // Shows the desktop's real box as well (recorded all the same), for tests
  // of what a modal box does to the focus; the test answers it.
  bool ShowRealBoxes = false;
  int Beeps = 0;
  int Yields = 0;
  std::function<void(int)> OnYield;
};

// A program folder with English.lng and a small "Deutsch.lng" whose File menu
// reads "&Datei" and whose slot 3 announces the change.
class UiFixture {
 public:
  UiFixture();
  ~UiFixture();

  Program& program() { return *program_; }
  RecordingUiHost& host() { return host_; }
  const TempFolder& folder() const { return program_folder_; }

  // A main window as Main opens it (the previous one, if any, is closed).
  ui::frmPixtrove& OpenWindow();
  void CloseWindow();

  // Runs the Scan command, picking folder in the browser.
  void Scan(const std::string& folder);

 private:
  TempFolder program_folder_;
  RecordingUiHost host_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ui::frmPixtrove> window_;
};

// A small game: the six brightness palettes, Setup.bbm and an archive
// guimain.rx with three 7 x 5 sprites. palette3_readable false writes a Pal3
// that no reader accepts.
void WriteSmallGame(const TempFolder& game, bool palette3_readable = true);

// Runs a menu command the way a user does with the keyboard: the window is
// activated, Alt and the menu's letter open the menu, and each further name
// (a sub menu, then the item) is chosen by its letter, or by the arrow keys
// and Enter when its caption has none. A command that opens a modal dialog
// returns when the dialog has closed, as the keys' handling does.
void ChooseMenuItem(QWidget& window, const QStringList& path);

// Clicks the toolbar button of the action named name, under the mouse.
void ClickToolButton(QWidget& window, const QString& name);

// Clicks tree node node_index of the window's tree, as the user does: each
// closed group on the way opened by a click on its arrow, the row brought
// into view with the mouse wheel, then a click on the row.
void ClickNode(ui::frmPixtrove& window, int node_index);

// Right-clicks target at position and clicks through the context menu: each
// name of path (a sub menu, then the item) in the menu open at that time.
void ChooseContextItem(QWidget& window, QWidget* target, QPoint position, const QStringList& path);

// Saves a picture of the widget when PIXTROVE_UI_SCREENSHOTS names a folder.
void Snapshot(QWidget& widget, const QString& name);

}  // namespace pixtrove::testing
