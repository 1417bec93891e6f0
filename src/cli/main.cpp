// pixtrove-cli: the Pixtrove core without windows.

#include <iostream>
#include <string>
#include <vector>

#include "app/errors.h"
#include "app/host.h"
#include "app/program.h"
#include "scan/check_path.h"

namespace {

using namespace pixtrove;

// Messages and error reports go to standard error; there is nobody to answer
// a question, so every box is taken as confirmed.
class ConsoleHost : public Host {
 public:
  void Yield() override {}
  int ShowMessage(const std::string& text, int, const std::string&) override {
    std::cerr << text << "\n";
    return 1;
  }
  void ShowErrorReport(const std::string&, const ProgramError& error,
                       std::string_view code_source) override {
    std::cerr << code_source << ": " << error.Description << " (error " << error.Number << ")\n";
  }
  void Beep() override {}
  void CommandStatesChanged() override {}
  void DrawGraphic(bool) override {}
};

constexpr const char* kUsage =
    "usage: pixtrove-cli check <folder>\n";

int Check(Program& program, const std::string& folder) {
  if (!AcceptGameFolder(program, folder)) {
    std::cerr << folder << ": not a Knights and Merchants game folder\n";
    return 1;
  }
  std::cout << program.GameVersion << "\t" << program.GamePath << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  ConsoleHost host;
  Program program(host, ExecutableFolder());
  FillCatalog(program.catalog);
  if (args.size() == 2 && args[0] == "check") return Check(program, args[1]);
  std::cerr << kUsage;
  return 2;
}
