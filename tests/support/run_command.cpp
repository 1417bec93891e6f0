/*
 * Runs a shell command through popen with standard error merged into the pipe, collecting all of
 * its output and whether it exited with status 0; also finds a python3 that can import PIL.
 */
#include "support/run_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace pixtrove::testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  // A command that cannot be started reads as failed, with no output.
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, read);
  const int status = ::pclose(pipe);
  result.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string PythonWithPillow() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (RunCommand(std::string(python) + " -c 'import PIL'").Succeeded) return python;
  }
  return "";
}

}  // namespace pixtrove::testing
