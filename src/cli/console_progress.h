#pragma once
// The export's progress line on a terminal: count, percentage and the file
// just written, redrawn in place at most ten times a second (a run writes
// thousands of small files, and a line per file would flood the terminal).
// Silent when standard error is not a terminal, or when asked to be.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "core/export/save_all.h"

namespace pixtrove::cli {

class ConsoleProgress : public SaveAllObserver {
 public:
  // What the line says after the step done of count and its percentage.
  using Describe = std::function<std::string(int32_t done, int32_t count, const std::string& percent_text)>;

  // Cancel is asked of cancel, which Ctrl+C sets (see RunInterruptible).
  ConsoleProgress(Describe describe, bool quiet, const std::atomic<bool>& cancel);
  ~ConsoleProgress() override;
  ConsoleProgress(const ConsoleProgress&) = delete;
  ConsoleProgress& operator=(const ConsoleProgress&) = delete;

  void Progress(int32_t node, int32_t count, const std::string& percent_text) override;
  bool CancelPressed() override { return cancel_; }

 private:
  static constexpr std::chrono::milliseconds kRedrawInterval{100};

  const Describe describe_;
  const std::atomic<bool>& cancel_;
  bool shown_on_terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_drawn_{};
};

}  // namespace pixtrove::cli
