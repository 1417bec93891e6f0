/*
 * Carries out the terminal host: messages and error reports go through Say as one line each on
 * standard error, after the program's name, with any line breaks in the text joined. Error reports
 * are also counted, so a command can end as failed.
 */
#include "console_host.h"

#include <iostream>

#include "core/base/path_text.h"
#include "core/base/errors.h"
#include "core/base/messages.h"

namespace pixtrove::cli {

namespace {
// Message texts may hold line breaks; a line of the log holds one message.
std::string Joined(std::string_view text) {
  std::string line;
  for (const char c : text) {
    // Dropping '\r' and turning '\n' into a space makes "a\r\nb" read "a b", with one space.
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  return line;
}
}  // namespace

void Say(std::string_view text) { std::cerr << "pixtrove-cli: " << Joined(text) << "\n"; }

void Say(std::string_view file, std::string_view text) {
  std::cerr << "pixtrove-cli: " << file << ": " << Joined(text) << "\n";
}

MessageResult ConsoleHost::ShowMessage(const std::string& text, MessageStyle style, const std::string&) {
  // A Yes/No question is answered without printing anything.
  if (style.Buttons == MessageButtons::kYesNo) return YesNoAnswer;
  Say(text);
  return MessageResult::kOk;
}

void ConsoleHost::ShowErrorReport(const ErrorReport&, const ProgramError& error, std::string_view code_source) {
  const std::string where = " (" + std::string(code_source) + ", error " + std::to_string(error.Number) + ")";
  // With no file named, the full description is printed, and otherwise the file and its reason.
  if (error.File.empty()) {
    Say(error.Description + where);
  } else {
    Say(PathText(error.File), error.Reason + where);
  }
  // A command reads this count at its end to turn its exit status into failed.
  ++ErrorCount;
}

}  // namespace pixtrove::cli
