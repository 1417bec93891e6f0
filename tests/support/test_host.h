#pragma once
// A Host that records what the core asked of the windows, for assertions.

#include <functional>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/host.h"

namespace pixtrove::testing {

struct RecordedMessage {
  std::string Text;
  MessageStyle Style;
  std::string Caption;
};

struct RecordedError {
  std::string Text;
  int32_t Number = 0;
  std::string CodeSource;
};

class TestHost : public Host {
 public:
  void Yield() override;
  MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) override;
  void ShowErrorReport(const ErrorReport& report, const ProgramError& error,
                       std::string_view code_source) override;
  void Beep() override { ++Beeps; }
  void CommandStatesChanged() override { ++CommandStateChanges; }
  void DrawGraphic(bool reset_scroll_bars) override { Draws.push_back(reset_scroll_bars); }

  int Yields = 0;
  int Beeps = 0;
  int CommandStateChanges = 0;
  std::vector<bool> Draws;
  std::vector<RecordedMessage> Messages;
  std::vector<RecordedError> Errors;
  MessageResult NextAnswer = MessageResult::kOk;  // the button "pressed" in every message box

  // Runs at each yield, with the yield's number (1 for the first); lets a
  // test press Cancel at an exact point.
  std::function<void(int)> OnYield;
};

}  // namespace pixtrove::testing
