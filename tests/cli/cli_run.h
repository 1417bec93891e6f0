#pragma once
// pixtrove-cli run as a user's script runs it: the arguments as a shell
// would split them (paths in single quotes), its output collected.

#include <string>

namespace pixtrove::testing {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Standard output, and standard error apart (or, with errors, both in out).
// Windows programs end their lines with CR LF; they come back as LF.
CliRun Cli(const std::string& arguments, bool with_errors = false);

}  // namespace pixtrove::testing
