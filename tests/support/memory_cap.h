#pragma once
// Runs a check in a child process whose heap may grow by at most headroom
// bytes beyond what it already holds, so that a reader which sizes something
// from an absurd header fails the check (an allocation failure, or the
// sanitizer's report of one) instead of quietly taking gigabytes. The
// check's result is the child's exit status: 0 for success.

#include <cstdint>
#include <functional>

namespace pixtrove::testing {

int RunWithMemoryCap(uint64_t headroom, const std::function<int()>& check);

// The same cap on this process itself while the object lives, for a test
// that cannot fork (a window test: the window and its threads are here).
// Only the soft limit is lowered, so the destructor can put it back.
class MemoryCap {
 public:
  explicit MemoryCap(uint64_t headroom);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;
  bool Set() const { return set_; }

 private:
  bool set_ = false;
  uint64_t before_ = 0;  // the soft limit the cap replaced
};

}  // namespace pixtrove::testing
