#pragma once
// The core's host on a terminal: messages and error reports become lines on
// standard error, "pixtrove-cli: <file>: <what went wrong>", with the
// reporting procedure and the error number in brackets for whoever compares
// them with the window's report.

#include <string>
#include <string_view>

#include "core/base/host.h"
#include "core/base/messages.h"

namespace pixtrove::cli {

// Writes one line to standard error, after the program's name.
void Say(std::string_view text);
void Say(std::string_view file, std::string_view text);

// Nobody is there to answer a question: a Yes/No question gets the answer the
// command line gave in advance (--force), every other box counts as confirmed.
class ConsoleHost : public Host {
 public:
  void Yield() override {}
  MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) override;
  void ShowErrorReport(const ErrorReport& report, const ProgramError& error, std::string_view code_source) override;
  void Beep() override {}
  void CommandStatesChanged() override {}
  void DrawGraphic(bool) override {}

  int ErrorCount = 0;
  MessageResult YesNoAnswer = MessageResult::kNo;
};

}  // namespace pixtrove::cli
