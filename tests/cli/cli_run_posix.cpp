/*
 * Runs pixtrove-cli through the shell with popen, so the argument string is split and quoted as a
 * script would have it. Standard output is read from the pipe until it ends. Standard error goes
 * to a temporary file, which is read back and removed once pclose has returned, unless it is
 * merged into the pipe.
 */
#include "cli_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace pixtrove::testing {

namespace {
std::string ReadText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}
}  // namespace

CliRun Cli(const std::string& arguments, bool with_errors) {
  char err_name[] = "/tmp/pixtrove-cli-err-XXXXXX";
  const int err_fd = ::mkstemp(err_name);
  ::close(err_fd);
  // The redirection follows the arguments. With with_errors, standard error joins the pipe and the
  // temporary file stays empty, so err comes back empty.
  const std::string command =
      std::string(PIXTROVE_CLI) + " " + arguments + (with_errors ? " 2>&1" : std::string(" 2>") + err_name);
  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadText(err_name);
  ::unlink(err_name);
  return run;
}

}  // namespace pixtrove::testing
