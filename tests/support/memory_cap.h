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

}  // namespace pixtrove::testing
