#pragma once
// What every scan step needs besides the tables it fills: the host to yield
// to, the language texts of the tree, the Cancel flag that the scan dialog
// sets while a step works, and the list of problems met, which the front
// end shows when the scan is over.

#include <atomic>

#include "core/base/file_io.h"
#include "core/base/host.h"
#include "core/base/language.h"
#include "core/base/problems.h"

namespace pixtrove {

struct ScanContext {
  Host& host;
  const LangTexts& texts;
  std::atomic<bool>& CancelRequested;
  Problems& problems;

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
