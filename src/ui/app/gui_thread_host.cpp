#include "ui/app/gui_thread_host.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "core/base/errors.h"

namespace pixtrove::ui {

namespace {

// Runs call on the window's thread: at once when already there, otherwise
// queued to it, the calling thread waiting until it has run.
template <typename Call>
void OnWindowThread(const Call& call) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() == application->thread()) {
    call();
    return;
  }
  QMetaObject::invokeMethod(application, call, Qt::BlockingQueuedConnection);
}

}  // namespace

// Work on its own thread leaves the window's events to the window's thread.
void GuiThreadHost::Yield() {
  OnWindowThread([&] { window_host_.Yield(); });
}

MessageResult GuiThreadHost::ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) {
  MessageResult answer = MessageResult::kOk;
  OnWindowThread([&] { answer = window_host_.ShowMessage(text, style, caption); });
  return answer;
}

void GuiThreadHost::ShowErrorReport(const ErrorReport& report, const ProgramError& error,
                                    std::string_view code_source) {
  OnWindowThread([&] { window_host_.ShowErrorReport(report, error, code_source); });
}

void GuiThreadHost::Beep() {
  OnWindowThread([&] { window_host_.Beep(); });
}

void GuiThreadHost::CommandStatesChanged() {
  OnWindowThread([&] { window_host_.CommandStatesChanged(); });
}

void GuiThreadHost::DrawGraphic(bool reset_scroll_bars) {
  OnWindowThread([&] { window_host_.DrawGraphic(reset_scroll_bars); });
}

}  // namespace pixtrove::ui
