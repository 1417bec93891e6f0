#include "console_progress.h"

#include <iostream>
#include <utility>

#include "core/base/platform.h"

namespace pixtrove::cli {

namespace {
// Clears what a longer earlier line left to the right of the cursor.
constexpr const char* kClearToEndOfLine = "\033[K";
}  // namespace

ConsoleProgress::ConsoleProgress(Describe describe, bool quiet, const std::atomic<bool>& cancel)
    : describe_(std::move(describe)), cancel_(cancel), shown_on_terminal_(!quiet && StandardErrorIsTerminal()) {}

ConsoleProgress::~ConsoleProgress() {
  if (drawn_) std::cerr << "\n";
}

void ConsoleProgress::Progress(int32_t node, int32_t count, const std::string& percent_text) {
  if (!shown_on_terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // The last graphic is always drawn, so the line ends on the full count.
  if (drawn_ && node != count && now - last_drawn_ < kRedrawInterval) return;
  last_drawn_ = now;
  drawn_ = true;
  std::cerr << "\r" << describe_(node, count, percent_text) << kClearToEndOfLine << std::flush;
}

}  // namespace pixtrove::cli
