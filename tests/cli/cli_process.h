#pragma once
// A real pixtrove-cli as a child process, for tests that watch it from
// outside and send it signals.

#include <sys/types.h>

#include <string>
#include <vector>

namespace pixtrove::testing {

// Starts pixtrove-cli with arguments; its standard output goes nowhere, its
// standard error into the file errors (nowhere when empty).
pid_t StartCli(const std::vector<std::string>& arguments, const std::string& errors = {});

// Waits for the child: its exit status, or -1 when a signal ended it.
int Wait(pid_t child);

}  // namespace pixtrove::testing
