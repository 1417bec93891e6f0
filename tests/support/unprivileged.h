#pragma once
// Runs a check in a child process that has given up root, so that tests of
// unreadable or unwritable folders also hold when the suite runs as root
// (which ignores file permissions). The check's result is the child's exit
// status: 0 for success.

#include <functional>

namespace pixtrove::testing {

int RunUnprivileged(const std::function<int()>& check);

}  // namespace pixtrove::testing
