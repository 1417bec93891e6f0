#pragma once
// What every scan step needs besides the tables it fills: the host to yield
// to and to report errors through, the language texts of those reports, and
// the Cancel flag that the scan dialog sets while a step yields.

#include <atomic>

#include "core/base/file_io.h"
#include "core/base/host.h"
#include "core/base/language.h"

namespace pixtrove {

struct ScanContext {
  Host& host;
  const LangTexts& texts;
  std::atomic<bool>& CancelRequested;

  // Gives the window its turn; true when the user has asked to stop.
  bool YieldAndCancelled() {
    host.Yield();
    return CancelRequested;
  }
  // The same as a checkpoint for the readers, which answers true to go on.
  Checkpoint YieldPoint() {
    return [this] { return !YieldAndCancelled(); };
  }
};

}  // namespace pixtrove
