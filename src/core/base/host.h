#pragma once
// The way the program's commands (app/) reach the front end around them:
// the windows implement it, the command-line tool implements it without
// windows, and tests replace it with a recording fake. Long work (the scan,
// the exports) sees only its Yield; what it meets goes into a Problems list
// that the front end shows when the work is over.

#include <string>
#include <string_view>

#include "core/base/error_report.h"
#include "core/base/message_style.h"

namespace pixtrove {

class ProgramError;

class Host {
 public:
  virtual ~Host() = default;

  // A tick of long work between two of its steps, after which it reads its
  // Cancel flag. Nothing is handled from inside the work: the window's events
  // are its own thread's; a test may press Cancel here at an exact point.
  virtual void Yield() = 0;

  // A message box; returns the button pressed.
  virtual MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) = 0;

  // The error report in the language in use, and the facts it was made from.
  virtual void ShowErrorReport(const ErrorReport& report, const ProgramError& error,
                               std::string_view code_source) = 0;

  virtual void Beep() = 0;

  // The viewer's command states (Dim, Brighten, Map Palette with its check
  // mark, Normal Size, the saved mark) have changed; the window mirrors them.
  virtual void CommandStatesChanged() = 0;

  // The graphic surface is to be drawn into the picture view.
  virtual void DrawGraphic(bool reset_scroll_bars) = 0;
};

}  // namespace pixtrove
