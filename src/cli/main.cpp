// pixtrove-cli: the Pixtrove core without windows, for scripts and tests.
//
//   pixtrove-cli check <folder>
//   pixtrove-cli scan <folder> [--tree] [--language <name>]
//   pixtrove-cli export <folder> <out-folder> [--brightness <0-5>] [--language <name>]
//                       [--zip <name> [--force]]

#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/catalog.h"
#include "app/errors.h"
#include "app/file_io.h"
#include "app/host.h"
#include "app/language.h"
#include "app/messages.h"
#include "app/program.h"
#include "export/save_all.h"
#include "export/zip_archive.h"
#include "scan/check_path.h"
#include "scan/scan_game.h"
#include "scan/scan_report.h"

namespace {

using namespace pixtrove;

constexpr const char* kUsage =
    "usage: pixtrove-cli check <folder>\n"
    "       pixtrove-cli scan <folder> [--tree] [--language <name>]\n"
    "       pixtrove-cli export <folder> <out-folder> [--brightness <0-5>] [--language <name>]\n"
    "                           [--zip <name> [--force]]\n"
    "  --zip    put the graphics into the ZIP archive <out-folder>/<name>, with a read-me,\n"
    "           instead of leaving BMP files\n"
    "  --force  replace an existing archive of that name\n";

// Messages and error reports go to standard error as "code source: reason".
// Nobody is there to answer a question: a Yes/No question gets the answer the
// command line gave in advance (--force), every other box counts as confirmed.
class ConsoleHost : public Host {
 public:
  void Yield() override {}
  int ShowMessage(const std::string& text, int style, const std::string&) override {
    if ((style & 7) == kStyleYesNo) return YesNoAnswer;
    std::cerr << text << "\n";
    return kResultOk;
  }
  void ShowErrorReport(const std::string&, const ProgramError& error, std::string_view code_source) override {
    std::cerr << code_source << ": " << error.Description << " (error " << error.Number << ")\n";
    ++ErrorCount;
  }
  void Beep() override {}
  void CommandStatesChanged() override {}
  void DrawGraphic(bool) override {}

  int ErrorCount = 0;
  int YesNoAnswer = kResultNo;
};

class ConsoleProgress : public SaveAllObserver {
 public:
  ConsoleProgress() : terminal_(::isatty(STDERR_FILENO) != 0) {}
  ~ConsoleProgress() override {
    if (terminal_ && shown_) std::cerr << "\n";
  }
  void Progress(int32_t node, int32_t count, const std::string& percent_text) override {
    if (!terminal_) return;
    std::cerr << "\rSaving graphic " << node - 5 << " of " << count - 5 << " (" << percent_text << ")" << std::flush;
    shown_ = true;
  }
  void ProcessEvents() override {}
  bool CancelPressed() override { return false; }

 private:
  bool terminal_;
  bool shown_ = false;
};

struct Options {
  std::string command;
  std::vector<std::string> operands;
  bool tree = false;
  std::string language = "English";
  int brightness = 2;
  std::optional<std::string> zip;
  bool force = false;
};

std::optional<Options> ParseArguments(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  Options options;
  options.command = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--tree" && options.command == "scan") {
      options.tree = true;
    } else if (arg == "--language" && options.command != "check" && i + 1 < args.size()) {
      options.language = args[++i];
    } else if (arg == "--brightness" && options.command == "export" && i + 1 < args.size()) {
      const std::string& level = args[++i];
      if (level.size() != 1 || level[0] < '0' || level[0] > '5') return std::nullopt;
      options.brightness = level[0] - '0';
    } else if (arg == "--zip" && options.command == "export" && i + 1 < args.size()) {
      options.zip = args[++i];
      // The archive lands in the out-folder itself, under a plain file name.
      if (options.zip->empty() || options.zip->find('/') != std::string::npos) return std::nullopt;
    } else if (arg == "--force" && options.command == "export") {
      options.force = true;
    } else if (arg.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      options.operands.push_back(arg);
    }
  }
  const size_t wanted = options.command == "export" ? 2 : 1;
  const bool known = options.command == "check" || options.command == "scan" || options.command == "export";
  if (!known || options.operands.size() != wanted) return std::nullopt;
  if (options.force && !options.zip) return std::nullopt;
  return options;
}

bool Accept(Program& program, const std::string& folder) {
  if (AcceptGameFolder(program, folder)) return true;
  std::cerr << folder << ": not a Knights and Merchants game folder\n";
  return false;
}

// Runs the whole scan; false (after saying why) when it did not give a
// usable scan.
bool Scan(Program& program) {
  ScanGame(program);
  if (program.CancelRequested) {
    std::cerr << program.GamePath << ": the scan stopped\n";
    return false;
  }
  if (!BrightnessPalettesLoaded(program)) {
    std::cerr << program.LangText[40] << "\n";
    return false;
  }
  return true;
}

int RunScan(Program& program, const Options& options) {
  if (!Accept(program, options.operands[0]) || !Scan(program)) return 1;
  const ScanCounts counts = CountScanReport(program.game);
  std::cout << "Game folder: " << program.GamePath << "\n"
            << "Edition: " << program.GameVersion << "\n"
            << "Files found: " << counts.FilesFound << "\n"
            << "Palettes: " << counts.Palettes << "\n"
            << "Fonts: " << counts.Fonts << "\n"
            << "Textures: " << counts.Textures << "\n"
            << "Images: " << counts.Images << "\n"
            << "Total: " << counts.Total << "\n";
  if (options.tree) {
    for (const TreeNode& node : program.game.Tree) std::cout << node.Index << "\t" << node.Key << "\t" << node.Text << "\n";
  }
  return 0;
}

int RunExport(Program& program, ConsoleHost& host, const Options& options) {
  std::string out = options.operands[1];
  if (out.empty() || out.back() != '/') out += '/';
  // Refused before the scan, so a script learns it at once.
  if (options.zip && FileExists(out + *options.zip) && !options.force) {
    std::cerr << out << *options.zip << ": the archive exists already; add --force to replace it\n";
    return 1;
  }
  if (!Accept(program, options.operands[0]) || !Scan(program)) return 1;
  // Set after the scan, which loads the settings file's save folder and name.
  program.SavePath = out;
  program.viewer.CurrentPalette = static_cast<uint8_t>(options.brightness);
  if (options.zip) {
    program.ZipName = *options.zip;
    host.YesNoAnswer = kResultYes;
    if (!PrepareZipExport(program)) {
      std::cerr << ZipArchivePath(program) << ": the archive was not written\n";
      return 1;
    }
  }
  ConsoleProgress progress;
  const bool saved = RunSaveAll(program, progress);
  return saved && host.ErrorCount == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  ConsoleHost host;
  Program program(host, ExecutableFolder());
  FillCatalog(program.catalog);
  if (options->command == "check") {
    if (!Accept(program, options->operands[0])) return 1;
    std::cout << program.GameVersion << "\t" << program.GamePath << "\n";
    return 0;
  }

  if (!FileExists(LanguageFilePath(program, options->language))) {
    std::cerr << options->language << ": no such language file (" << LanguageFilePath(program, options->language).string()
              << ")\n";
    return 2;
  }
  ReadLanguage(program, options->language);
  return options->command == "scan" ? RunScan(program, *options) : RunExport(program, host, *options);
}
