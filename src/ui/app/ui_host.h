#pragma once
// The core's Host on the desktop: message boxes, the error report, the beep,
// pending events, and the main window mirroring command states and drawing
// the graphic.

#include <string>

#include "ui/app/language_words.h"
#include "core/base/host.h"

namespace pixtrove::ui {

// What the core asks of the main window; frmPixtrove implements it.
class HostWindow {
 public:
  virtual ~HostWindow() = default;
  virtual void MirrorCommandStates() = 0;
  virtual void DrawGraphic(bool reset_scroll_bars) = 0;
};

class UiHost : public Host {
 public:
  void SetWindow(HostWindow* window) { window_ = window; }
  // The button captions of every box from now on (the language's).
  void SetButtonTexts(BoxButtonTexts texts) { button_texts_ = std::move(texts); }

  void Yield() override;
  MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) override;
  void ShowErrorReport(const ErrorReport& report, const ProgramError& error,
                       std::string_view code_source) override;
  void Beep() override;
  void CommandStatesChanged() override;
  void DrawGraphic(bool reset_scroll_bars) override;

 private:
  HostWindow* window_ = nullptr;
  BoxButtonTexts button_texts_;
};

}  // namespace pixtrove::ui
