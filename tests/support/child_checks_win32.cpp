// Windows has no fork: a check cannot run in a child that gives up root or
// whose heap is capped, and the permission bits those checks set mean
// nothing there. The test is skipped, and the check's result counts as
// passed so that nothing but the skip is reported.
#include <gtest/gtest.h>

#include "support/memory_cap.h"
#include "support/unprivileged.h"

namespace pixtrove::testing {

namespace {
void SkipForWindows(const char* why) { GTEST_SKIP() << why; }
}  // namespace

int RunUnprivileged(const std::function<int()>&) {
  SkipForWindows("permission bits and a child without root's rights: POSIX only");
  return 0;
}

int RunWithMemoryCap(uint64_t, const std::function<int()>&) {
  SkipForWindows("a child process with a capped heap (fork, RLIMIT_AS): POSIX only");
  return 0;
}

// No address-space limit to lower: Set() stays false and the test says so.
MemoryCap::MemoryCap(uint64_t) {}
MemoryCap::~MemoryCap() = default;

}  // namespace pixtrove::testing
