/*
 * Runs the built pixtrove-cli as a forked child that execs it, with standard output sent to
 * /dev/null and standard error sent to a file or to /dev/null. Wait then returns the child's exit
 * code, or -1 when a signal ended it.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pixtrove::testing {

pid_t StartCli(const std::vector<std::string>& arguments, const std::string& errors) {
  std::vector<const char*> argv = {PIXTROVE_CLI};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    const int error_file = errors.empty() ? null : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(error_file, STDERR_FILENO);
    ::execv(PIXTROVE_CLI, const_cast<char* const*>(argv.data()));
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the stdio buffers that the child inherited through fork.
    _exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pixtrove::testing
