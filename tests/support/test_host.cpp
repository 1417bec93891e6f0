/*
 * Records each Host call for tests to inspect: yields are counted and passed to OnYield, messages
 * and error reports are stored, and every message box returns NextAnswer.
 */
#include "support/test_host.h"

#include "core/base/messages.h"

namespace pixtrove::testing {

void TestHost::Yield() {
  ++Yields;
  if (OnYield) OnYield(Yields);
}

MessageResult TestHost::ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) {
  Messages.push_back({text, style, caption});
  return NextAnswer;
}

void TestHost::ShowErrorReport(const ErrorReport& report, const ProgramError& error,
                               std::string_view code_source) {
  Errors.push_back({ErrorReportText(report), error.Number, std::string(code_source)});
}

}  // namespace pixtrove::testing
