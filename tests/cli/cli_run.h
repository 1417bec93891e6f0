#pragma once
// pixtrove-cli run as a user's script runs it: the arguments as a shell
// would split them (paths in single quotes), its output collected.

#include <string>
#include <vector>

namespace pixtrove::testing {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Standard output, and standard error apart (or, with errors, both in out).
// Windows programs end their lines with CR LF; they come back as LF.
CliRun Cli(const std::string& arguments, bool with_errors = false);

#ifdef _WIN32
// Starts pixtrove-cli with arguments, its output going nowhere, and returns
// its process handle (a HANDLE) for the caller to wait for, end and close.
void* StartCliProcess(const std::vector<std::string>& arguments);
#endif

}  // namespace pixtrove::testing
