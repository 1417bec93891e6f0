#include "support/run_command.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>

namespace pixtrove::testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
#ifdef _WIN32
  // Through cmd.exe, which under Wine starts no program of the host.
  FILE* pipe = ::_popen((command + " 2>&1").c_str(), "r");
#else
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
#endif
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, read);
#ifdef _WIN32
  result.Succeeded = ::_pclose(pipe) == 0;
#else
  const int status = ::pclose(pipe);
  result.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
  return result;
}

#ifdef _WIN32
std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
#else
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
#endif

std::string PythonWithPillow() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (RunCommand(std::string(python) + " -c 'import PIL'").Succeeded) return python;
  }
  return "";
}

}  // namespace pixtrove::testing
