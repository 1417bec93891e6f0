#pragma once
// Runs another program from a test, as the decoders of other programs
// (Pillow, ImageMagick) are run to read back the files the program wrote.

#include <filesystem>
#include <string>

namespace pixtrove::testing {

// What a command printed (standard output and error), and whether it ended
// with status 0.
struct CommandResult {
  bool Succeeded = false;
  std::string Output;
};

CommandResult RunCommand(const std::string& command);

// A path quoted for the shell.
std::string Quoted(const std::filesystem::path& path);

// The Python that has Pillow: Debian's own first, then whatever "python3"
// is; empty when neither has it.
std::string PythonWithPillow();

}  // namespace pixtrove::testing
