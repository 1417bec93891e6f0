#pragma once
// The host of work that runs on a thread of its own: every call is carried
// out on the window's thread (message boxes and widgets live there), and
// the worker waits for it, as it waited for a message box before.

#include <string>
#include <string_view>

#include "core/base/host.h"

namespace pixtrove::ui {

class GuiThreadHost final : public Host {
 public:
  explicit GuiThreadHost(Host& window_host) : window_host_(window_host) {}

  void Yield() override;
  MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) override;
  void ShowErrorReport(const ErrorReport& report, const ProgramError& error, std::string_view code_source) override;
  void Beep() override;
  void CommandStatesChanged() override;
  void DrawGraphic(bool reset_scroll_bars) override;

 private:
  Host& window_host_;
};

}  // namespace pixtrove::ui
