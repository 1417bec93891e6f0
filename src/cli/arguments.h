#pragma once
// The command line of pixtrove-cli: its commands, options and their checks.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/export/graphic_file.h"

namespace pixtrove::cli {

// Exit codes scripts rely on.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the work failed, or an error report was printed
inline constexpr int kExitUsage = 2;   // a wrong command line or an unknown language
// Ctrl+C or SIGTERM stopped the work: 128 and the signal's number, as a
// shell reports a command a signal ended.
inline constexpr int kExitSignalBase = 128;

enum class Command { kCheck, kScan, kExport, kPalettes, kSheet, kPack };

struct Options {
  Command command = Command::kCheck;
  std::string folder;
  std::string out_folder;  // export, palettes and sheet
  bool tree = false;
  std::optional<std::string> archive_file;  // scan: one .rx file in place of the game's sprite archives
  std::string language = "English";
  int brightness = 2;
  std::optional<std::string> zip;
  bool force = false;
  // Scripts get BMP files unless they ask otherwise, whatever the window's
  // setting says.
  GraphicFileFormat format = GraphicFileFormat::kBmp;
  bool aligned = false;  // export and sheet: sprites around their archive's common anchor
  // sheet: one archive (its file name, with or without extension), the most
  // a page measures, the pixels between sprites.
  std::optional<std::string> archive;
  int max_size = 4096;
  int padding = 0;
  // pack: the pictures' folder, the new archive, the entries to mark absent
  // (first and last, inclusive), and how pictures are taken.
  std::string pictures;
  std::string new_archive;
  std::vector<std::pair<int, int>> drops;
  bool exact = false;
  bool skip_bad = false;
  bool into_game = false;
  bool dry_run = false;
  bool quiet = false;
  bool verbose = false;
};

// The options of a command line that asks for work, or the exit code of one
// that has been answered already: --help and --version on standard output
// (exit 0), a wrong argument as one line on standard error (exit 2).
std::variant<Options, int> ParseArguments(int argc, char** argv);

}  // namespace pixtrove::cli
