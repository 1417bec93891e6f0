// pixtrove-cli: the Pixtrove core without windows, for scripts and tests.
// `pixtrove-cli --help` lists the commands; every line on standard error
// starts with the program's name, and the exit status says how it went
// (see arguments.h).

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <atomic>
#include <filesystem>
#include <optional>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <variant>

#include "core/base/path_text.h"
#include "core/base/catalog.h"
#include "core/app/save_commands.h"
#include "core/base/file_io.h"
#include "core/base/language.h"
#include "core/base/platform.h"
#include "core/app/program.h"
#include "core/base/program_places.h"
#include "core/app/read_language.h"
#include "arguments.h"
#include "console_host.h"
#include "console_progress.h"
#include "core/export/save_all.h"
#include "core/export/palette_export.h"
#include "core/export/bmp_writer.h"
#include "core/export/sprite_sheet.h"
#include "core/export/archive_sprites.h"
#include "core/app/open_archive.h"
#include "core/app/pack_command.h"
#include "core/base/text.h"
#include "core/export/zip_archive.h"
#include "core/scan/check_path.h"
#include "core/app/scan_command.h"
#include "core/scan/scan_report.h"

namespace {

using namespace pixtrove;
using namespace pixtrove::cli;

bool Accept(Program& program, const std::string& folder) {
  if (const std::optional<GameFolderChoice> game = AcceptGameFolder(program.catalog, folder)) {
    ChooseGame(program, game->Path, game->Version);
    return true;
  }
  Say(folder, "not a Knights and Merchants game folder");
  return false;
}

std::string_view KindWord(GraphicKind kind) {
  switch (kind) {
    case GraphicKind::Palette: return "palette";
    case GraphicKind::Font: return "font";
    case GraphicKind::Texture: return "texture";
    case GraphicKind::Image: return "sprite archive";
    case GraphicKind::Demo: return "demo picture";
  }
  return "graphic";
}

// A file the readers reject, or a pipe or device under a game file's name,
// is left out of the tree without a word, as in the window; asked for, the
// command line names each one. A file can be listed
// under two kinds (a demo picture matches the palettes' pattern too): it is
// skipped only when no kind took it.
void NameSkippedFiles(const GameData& game) {
  const auto path_of = [&](const GameFile& file) { return game.KindFolders[KindIndex(file.Kind)] / PathFromText(file.FileName); };
  std::set<std::filesystem::path> taken;
  for (size_t i = 1; i < game.GameFiles.size(); ++i) {
    if (game.GameFiles[i].Decoded) taken.insert(path_of(game.GameFiles[i]));
  }
  std::set<std::filesystem::path> named;
  for (size_t i = 1; i < game.GameFiles.size(); ++i) {
    const GameFile& file = game.GameFiles[i];
    const std::filesystem::path path = path_of(file);
    if (taken.contains(path) || !named.insert(path).second) continue;
    Say(PathText(path), "skipped, not a valid " + std::string(KindWord(file.Kind)) + " file");
  }
  for (const std::filesystem::path& path : game.NotFiles) {
    if (named.insert(path).second) Say(PathText(path), "skipped, not an ordinary file");
  }
}

// The exit status of work a signal stopped.
int Interrupted(int signal) { return kExitSignalBase + signal; }

// Runs the whole scan, on a thread of its own that Ctrl+C stops; the exit
// status (after saying why) when it did not give a usable scan.
std::optional<int> Scan(Program& program, const Options& options) {
  const int signal = RunInterruptible(program.CancelRequested, [&] { ScanGame(program); });
  if (program.CancelRequested) {
    Say(program.GamePath, "the scan stopped");
    return signal != 0 ? Interrupted(signal) : kExitFailed;
  }
  if (options.verbose) NameSkippedFiles(program.game);
  if (!BrightnessPalettesLoaded(program)) {
    Say(program.LangText[kSlotPalettesMissing]);
    return kExitFailed;
  }
  return std::nullopt;
}

int RunScan(Program& program, const ConsoleHost& host, const Options& options) {
  if (!Accept(program, options.folder)) return kExitFailed;
  if (options.archive_file && !ChooseArchive(program, PathFromText(*options.archive_file))) return kExitFailed;
  if (const std::optional<int> failed = Scan(program, options)) return *failed;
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
  // A report printed during the scan means the counts may be short.
  return host.ErrorCount == 0 ? kExitOk : kExitFailed;
}

// The out-folder as a save folder: ending with a separator.
std::string SaveFolderOf(const Options& options) {
  return WithTrailingSeparator(options.out_folder);
}

// Makes the out-folder with its missing parents; false (after saying why)
// when it cannot be made.
bool MakeOutFolder(const Options& options) {
  std::error_code error;
  std::filesystem::create_directories(PathFromText(options.out_folder), error);
  if (error) Say(options.out_folder, error.message());
  return !error;
}

int RunExport(Program& program, ConsoleHost& host, const Options& options) {
  const std::string out = SaveFolderOf(options);
  // Refused before the scan, so a script learns it at once.
  if (options.zip && FileExists(PathFromText(out + *options.zip)) && !options.force) {
    Say(out + *options.zip, "the archive exists already; add --force to replace it");
    return kExitFailed;
  }
  if (!Accept(program, options.folder) || !MakeOutFolder(options)) return kExitFailed;
  if (const std::optional<int> failed = Scan(program, options)) return *failed;
  // Set after the scan, which loads the settings file's save folder and name.
  program.SavePath = out;
  program.FileFormat = options.format;
  program.viewer.CurrentPalette = static_cast<uint8_t>(options.brightness);
  std::unique_ptr<ZipExport> zip;
  if (options.zip) {
    program.ZipName = *options.zip;
    host.YesNoAnswer = MessageResult::kYes;
    zip = PrepareZipExport(program);
    if (!zip) {
      Say(ZipArchivePath(program), "the archive was not written");
      return kExitFailed;
    }
  }
  program.AlignSprites = options.aligned;
  bool saved = false;
  int signal = 0;
  {
    std::atomic<bool> cancel = false;
    // The tree's first five nodes are the root and the four kinds; the count
    // a user reads starts at the first graphic.
    constexpr int32_t kNodesBeforeGraphics = 5;
    auto line = [&program](int32_t node, int32_t count, const std::string& percent) {
      return "Saving graphic " + std::to_string(node - kNodesBeforeGraphics) + " of " +
             std::to_string(count - kNodesBeforeGraphics) + " (" + percent +
             "): " + SaveFileTitle(program.game.Tree, node, program.FileFormat);
    };
    ConsoleProgress progress(line, options.quiet, cancel);
    signal = RunInterruptible(cancel, [&] {
      saved = zip ? RunSaveAll(program, progress, *zip) : RunSaveAll(program, progress);
    });
  }
  if (signal != 0 && !saved) {
    Say(program.SavePath, "the export stopped");
    return Interrupted(signal);
  }
  return saved && host.ErrorCount == 0 ? kExitOk : kExitFailed;
}

// Every loaded palette of the tree as its three files in the out-folder;
// the other nodes are no palettes and are passed over.
int RunPalettes(Program& program, const ConsoleHost& host, const Options& options) {
  if (!Accept(program, options.folder) || !MakeOutFolder(options)) return kExitFailed;
  if (const std::optional<int> failed = Scan(program, options)) return *failed;
  program.SavePath = SaveFolderOf(options);
  Problems met;
  const SaveContext context = SavingContext(program);
  int saved = 0;
  for (const TreeNode& node : program.game.Tree) {
    if (SavePaletteFiles(context, node.Index, met)) {
      ++saved;
    } else if (!met.Empty()) {
      break;  // a write failed: the out-folder refuses the rest too
    }
  }
  ShowProblems(program.host, program.LangText, met);
  std::cout << "Palettes saved: " << saved << "\n";
  return met.Empty() && host.ErrorCount == 0 ? kExitOk : kExitFailed;
}

// Sprite sheets of every archive, or of the one named, in the out-folder.
int RunSheet(Program& program, ConsoleHost& host, const Options& options) {
  if (!Accept(program, options.folder) || !MakeOutFolder(options)) return kExitFailed;
  if (const std::optional<int> failed = Scan(program, options)) return *failed;
  program.SavePath = SaveFolderOf(options);
  program.viewer.CurrentPalette = static_cast<uint8_t>(options.brightness);
  SheetOptions sheet{options.max_size, options.padding, options.aligned, 0};
  if (options.archive) {
    sheet.Archive = FindSpriteArchive(program.game, *options.archive);
    if (sheet.Archive == 0) {
      Say(*options.archive, "no sprite archive of that name in the game folder");
      return kExitFailed;
    }
  }
  bool saved = false;
  int signal = 0;
  {
    std::atomic<bool> cancel = false;
    auto line = [](int32_t done, int32_t count, const std::string& percent) {
      return "Placing sprite " + std::to_string(done) + " of " + std::to_string(count) + " (" + percent + ")";
    };
    ConsoleProgress progress(line, options.quiet, cancel);
    signal = RunInterruptible(cancel, [&] { saved = RunSheetExport(program, sheet, progress); });
  }
  if (signal != 0 && !saved) {
    Say(program.SavePath, "the sprite sheets stopped");
    return Interrupted(signal);
  }
  return saved && host.ErrorCount == 0 ? kExitOk : kExitFailed;
}

// A colour distance as people read it: the straight-line distance in red,
// green and blue, to one decimal.
std::string DistanceText(int32_t squared) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << std::sqrt(static_cast<double>(squared));
  return text.str();
}

// A new archive from an archive of the game and a folder of pictures.
int RunPack(Program& program, const Options& options) {
  if (!Accept(program, options.folder)) return kExitFailed;
  if (const std::optional<int> failed = Scan(program, options)) return *failed;
  const int16_t archive = FindSpriteArchive(program.game, *options.archive);
  if (archive == 0) {
    Say(*options.archive, "no sprite archive of that name in the game folder");
    return kExitFailed;
  }
  PackRequest request;
  request.Archive = archive;
  request.Pictures = PathFromText(options.pictures);
  request.Target = PathFromText(options.new_archive);
  for (const auto& [first, last] : options.drops) request.Drops.push_back({first, last});
  request.Exact = options.exact;
  request.SkipBad = options.skip_bad;
  request.IntoGame = options.into_game;
  request.DryRun = options.dry_run;
  request.Brightness = static_cast<uint8_t>(options.brightness);
  PackOutcome outcome;
  int signal = 0;
  {
    std::atomic<bool> cancel = false;
    auto line = [](int32_t done, int32_t count, const std::string& percent) {
      return "Packing entry " + std::to_string(done) + " of " + std::to_string(count) + " (" + percent + ")";
    };
    ConsoleProgress progress(line, options.quiet, cancel);
    signal = RunInterruptible(cancel, [&] { outcome = PackArchiveCommand(program, request, progress); });
  }
  if (outcome.Cancelled) {
    Say(options.new_archive, "the pack stopped; nothing was written");
    return signal != 0 ? Interrupted(signal) : kExitFailed;
  }

  for (const PackProblem& problem : outcome.Problems) {
    if (outcome.Ready) {
      Say(problem.File, problem.Reason + "; passed over, the sprite stays as it was");
    } else if (problem.Fault == PackFault::kInsideGame) {
      Say(problem.File, problem.Reason + " (--into-game)");
    } else {
      Say(problem.File, problem.Reason);
    }
  }
  if (!outcome.Written && !(outcome.Ready && options.dry_run)) {
    Say(options.new_archive, "nothing was written");
    return kExitFailed;
  }
  if (!options.quiet) {
    for (const PictureMapping& mapped : outcome.Mapped) {
      std::cout << mapped.File << ": colours mapped to the sprite's palette, " << mapped.ChangedPixels
                << (mapped.ChangedPixels == 1 ? " pixel" : " pixels") << " changed, largest colour distance "
                << DistanceText(mapped.LargestDistance) << "\n";
    }
    if (!outcome.Backup.empty()) {
      std::cout << outcome.Backup.string()
                << (outcome.BackupFromBefore ? ": kept as it was, the copy of an earlier file"
                                             : ": the replaced file, kept")
                << "\n";
    }
    std::cout << options.new_archive << ": " << outcome.Replaced << " sprites replaced, " << outcome.Added
              << " added, " << outcome.Dropped << " dropped, " << outcome.OffsetsChanged << " with a new offset"
              << (options.dry_run ? " (a dry run: nothing written)" : "") << "\n";
  }
  return outcome.Problems.empty() ? kExitOk : kExitFailed;
}

int Run(const Options& options) {
  ConsoleHost host;
  Program program(host, ExecutableFolder());
  FillCatalog(program.catalog);
  if (options.command == Command::kCheck) {
    if (!Accept(program, options.folder)) return kExitFailed;
    std::cout << program.GameVersion << "\t" << program.GamePath << "\n";
    return kExitOk;
  }

  const std::filesystem::path language = LanguageFilePath(program, options.language);
  if (!FileExists(language)) {
    Say(PathText(language), "no such language file (language " + options.language + ")");
    return kExitUsage;
  }
  ReadLanguage(program, options.language);
  switch (options.command) {
    case Command::kScan: return RunScan(program, host, options);
    case Command::kPalettes: return RunPalettes(program, host, options);
    case Command::kSheet: return RunSheet(program, host, options);
    case Command::kPack: return RunPack(program, options);
    default: return RunExport(program, host, options);
  }
}

}  // namespace

int main(int argc, char** argv) {
  UseUtf8Terminal();
  // UTF-8 texts of the arguments, and pointers to them as the parser takes
  // them.
  std::vector<std::string> arguments = CommandLineArguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  const std::variant<Options, int> parsed = ParseArguments(static_cast<int>(pointers.size()), pointers.data());
  if (const int* answered = std::get_if<int>(&parsed)) return *answered;
  return Run(std::get<Options>(parsed));
}
