#pragma once
// The program's state: the catalog, what a scan loaded, the viewer, and the
// program-wide values. There is no global state; the window and the command
// line each hold one Program.
//
// app/ is the front door: the window and the command line call its commands
// (scan, select a node, save, export, settings), and each command hands the
// layer below the parts of this state it works with. Long work records its
// problems as data (problems.h); the commands here show them through the
// Host, or hand them back to a front end that runs the work on a thread of
// its own.
//
// The core below it is in layers whose includes only point down:
//   export/   the save commands: one loop over the graphic nodes, each rendered,
//             into files or a ZIP
//   scan/     reads a game folder into GameData and the tree; RenderGraphic makes
//             any graphic's picture from it
//   imaging/  pictures and the graphic on show: palettes, zoom, display
//   formats/  decoders that take bytes and return data (no files, no drawing)
//   base/     bytes, errors, texts, settings, the catalog and the Host
// None of them knows the Program: app/ hands each the parts it works with
// (ScanContextOf and ViewOf here, SavingContext in save_commands.h).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/base/host.h"
#include "core/base/language.h"
#include "core/base/problems.h"
#include "core/base/settings.h"
#include "core/export/graphic_file.h"
#include "core/imaging/viewer.h"
#include "core/scan/game_data.h"
#include "core/app/node_selection.h"
#include "core/scan/scan_context.h"

namespace pixtrove {

struct Program {
  // program_folder is where the running executable lives; language and help
  // files are looked up in the folders ProgramDataFolders names for it.
  Program(Host& host, std::filesystem::path program_folder);
  Program(Host& host, std::filesystem::path program_folder, std::filesystem::path settings_file);

  Host& host;
  std::filesystem::path ProgramFolder;
  // What the save options call the program's folder: ProgramFolder for a
  // portable copy, the user's data folder for an installed one.
  std::filesystem::path ProgramSaveFolder;
  std::vector<std::filesystem::path> DataFolders;
  SettingsStore Settings;

  Catalog catalog;
  GameData game;
  Viewer viewer;

  std::string GamePath;     // ends with '/' once checked
  std::string GameVersion;  // "", "TSK", "TPR" or "Unknown"
  // The one sprite archive a scan of the game reads in place of the game's
  // own (Open Archive), as an absolute path; empty for the game's own.
  std::filesystem::path OpenedArchive;

  LangTexts LangText{};
  std::filesystem::path HelpFile;
  int LanguageIndex = 0;

  // In-memory settings, set by LoadSettings after a scan.
  bool ShowReport = false;
  std::string SavePath;
  std::string ZipName;
  GraphicFileFormat FileFormat = GraphicFileFormat::kBmp;
  bool AlignSprites = false;
  int32_t SlideShowCount = 0;
  int16_t SlideShowDelay = 0;
  bool SlideShowRepeat = false;

  bool ScanLoaded = false;
  std::atomic<bool> CancelRequested = false;  // set by the window while a scan runs on its own thread
};

// The parts of the program a scan step, and the selection of a graphic, work
// with; a scan step records what went wrong in problems.
ScanContext ScanContextOf(Program& program, Problems& problems);
// The same with another host (a scan on a thread of its own reaches the
// window through one that carries each call over to the window's thread).
ScanContext ScanContextOf(Program& program, Host& host, Problems& problems);
GraphicView ViewOf(Program& program);

// The first data folder that holds the file, or the program folder's copy
// when none does.
std::filesystem::path FindDataFile(const Program& program, const std::string& relative);

// Start-up work that needs no window: start values, the catalog, the language
// chosen in the settings (an index outside the language menu falls back to 0).
// A language file that cannot be read leaves the program in English. Returns
// what went wrong, for the front end to show once nothing covers its boxes.
Problems InitProgram(Program& program);


}  // namespace pixtrove
