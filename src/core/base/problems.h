#pragma once
// What went wrong during a command, as data. The work records each problem
// where it meets it and goes on or stops as before; the front end shows the
// list afterwards, in the order met: the window as its error reports and
// message boxes, the command line as one line each. So no long work ever
// waits in the middle for somebody to click OK, and a run on a thread of
// its own needs no way back into the window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "core/base/language.h"
#include "core/base/message_style.h"

namespace pixtrove {

class Host;

struct Problem {
  // An error report: the error, and the procedure that caught it ...
  std::optional<ProgramError> Error;
  std::string CodeSource;
  // ... or, without an error, a message box.
  std::string Text;
  MessageStyle Style;
};

class Problems {
 public:
  void Report(const ProgramError& error, std::string_view code_source);
  // Inside a catch (...): the exception being handled, whatever it is, as
  // an error report (a failed allocation as "Out of memory", anything the
  // program did not foresee as "Internal error" with its text). Long work
  // ends with this rather than take the program down.
  void ReportCaught(std::string_view code_source);
  void Tell(std::string text, MessageStyle style);

  const std::vector<Problem>& List() const { return list_; }
  bool Empty() const { return list_.empty(); }
  // How many of them are error reports.
  size_t ReportCount() const;

 private:
  std::vector<Problem> list_;
};

// Shows every problem through host, in order: an error report as the
// report (its text in texts' language), a message as its box.
void ShowProblems(Host& host, const LangTexts& texts, const Problems& problems);

}  // namespace pixtrove
