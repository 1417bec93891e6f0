/*
 * Builds the pixtrove-cli command line with the CLI11 library: one App with six subcommands, each
 * binding its arguments, options and flags straight into a single Options value, and each
 * subcommand's callback setting Options::command to its own command. ParseArguments parses once,
 * then hands back either that Options value or an exit code. --help and --version are printed by
 * the library and end with its code. Any other parse error becomes one line on standard error and
 * kExitUsage. The helpers add the options that several subcommands share, and check the texts of
 * --zip and --drop.
 */
#include "arguments.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

#include "core/base/version.h"

namespace pixtrove::cli {

namespace {

void AddLanguage(CLI::App& command, Options& options) {
  command.add_option("--language", options.language, "language of the texts and tree labels")
      ->type_name("NAME")
      ->capture_default_str();
}

// The what text lets pack describe the same option in its own words. The range check rejects
// levels outside 0 to 5 while parsing, and the empty description keeps the validator's own text
// out of the help line.
void AddBrightness(CLI::App& command, Options& options,
                   const std::string& what = "brightness level 0 (darkest) to 5 of graphics without a palette of "
                                             "their own") {
  command.add_option("--brightness", options.brightness, what)
      ->type_name("LEVEL")
      ->check(CLI::Range(0, 5).description(""))
      ->capture_default_str();
}

void AddAligned(CLI::App& command, Options& options) {
  command.add_flag("--aligned", options.aligned,
                   "place every sprite of an archive on one canvas around the archive's common anchor point, so "
                   "that animation frames line up (an archive whose canvas would exceed 16384 pixels a side stays "
                   "unaligned, with a message)");
}

void AddVerbose(CLI::App& command, Options& options) {
  command.add_flag("--verbose", options.verbose,
                   "name on standard error each file of the game folder that is skipped as damaged or unknown");
}

// The archive lands in the out-folder itself, under a plain file name: not
// a path, and not a name of the folder itself or of its parent.
std::string CheckArchiveName(const std::string& name) {
  // Returns an empty string when the name passes, as CLI11 checks expect, or otherwise the message
  // to show. For example, "out/x.zip" is refused for its slash, and "." is refused as the folder
  // itself.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return "a plain file name is needed, not '" + name + "'";
  }
  return {};
}

// "N" or "N-M": entry numbers from 0; none when the text is neither.
std::optional<std::pair<int, int>> ReadDropRange(const std::string& text) {
  // At most nine digits keeps std::stoi within int range (999999999 fits), and a sign or any other
  // character is refused, so "-3" and "+3" give none.
  auto number = [](const std::string& digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::stoi(digits);
  };
  // With no dash, substr(0, npos) takes the whole text and the range is one entry: "5" gives {5,
  // 5}.
  const size_t dash = text.find('-');
  const std::optional<int> first = number(text.substr(0, dash));
  // "4-7" gives {4, 7}. "3-" fails because the text after the dash is empty, and "1-2-3" fails on
  // the '-' in "2-3".
  const std::optional<int> last = dash == std::string::npos ? first : number(text.substr(dash + 1));
  // A reversed range such as "7-4" counts as unreadable rather than being swapped.
  if (!first || !last || *last < *first) return std::nullopt;
  return std::pair{*first, *last};
}

// One line, whatever the library's message holds.
std::string OneLine(std::string text) {
  // Breaks become spaces first, so trailing ones are trimmed with the rest.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The library only says that a command is missing, also when a word stands
// where the command belongs; that word is then a command that does not exist.
std::string WhatWasWrong(const CLI::App& app, const CLI::ParseError& error, int argc, char** argv) {
  // When a subcommand was recognised, the library's own message already names the fault.
  if (!app.get_subcommands().empty()) return OneLine(error.what());
  if (argc < 2) return "a command is needed: check, scan, export, palettes, sheet or pack";
  // A first argument without a leading dash stood where a command belongs, so it is reported as an
  // unknown command.
  if (argv[1][0] != '-') {
    return "no such command: " + std::string(argv[1]) +
           "; the commands are check, scan, export, palettes, sheet and pack";
  }
  // Before the command only --help and --version are known, and they have
  // been answered already.
  return "no such option before the command: " + std::string(argv[1]);
}

}  // namespace

std::variant<Options, int> ParseArguments(int argc, char** argv) {
  // Every binding and callback below holds a reference to this value, so it must live until
  // parsing ends, and only then is it returned.
  Options options;
  CLI::App app("Shows what a Knights and Merchants game folder holds and saves its graphics as BMP or PNG files or "
               "a ZIP archive, without windows.",
               "pixtrove-cli");
  app.set_version_flag("--version", "pixtrove-cli " + ProgramVersionText());
  // Exactly one subcommand is required. A line without one fails with the library's "missing"
  // error, which WhatWasWrong words again.
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 done, 1 the work failed or an error was reported, 2 a wrong command line, "
      "128 + the signal's number when Ctrl+C or SIGTERM stopped the work.");

  CLI::App* check = app.add_subcommand("check", "check a game folder; print its edition and path");
  check->add_option("folder", options.folder, "the game folder or a folder inside it")->required();
  // Only the parsed subcommand's callback runs, so command ends up naming that one.
  check->callback([&] { options.command = Command::kCheck; });

  CLI::App* scan = app.add_subcommand("scan", "scan a game folder and print its report (and tree)");
  scan->add_option("folder", options.folder, "the game folder or a folder inside it")->required();
  scan->add_flag("--tree", options.tree, "also print every tree node: index, key, label");
  scan->add_option("--archive-file", options.archive_file,
                   "scan with this .rx file, anywhere, as the only sprite archive (drawn with the palettes "
                   "the game gives its name)");
  AddLanguage(*scan, options);
  AddVerbose(*scan, options);
  scan->callback([&] { options.command = Command::kScan; });

  CLI::App* save = app.add_subcommand("export", "save every graphic of a game folder as BMP or PNG files");
  save->add_option("folder", options.folder, "the game folder or a folder inside it")->required();
  save->add_option("out-folder", options.out_folder, "where the files go; made with its parents if missing")
      ->required();
  AddBrightness(*save, options);
  AddLanguage(*save, options);
  // The pointer is kept so that --force can need it: --force without --zip is a parse error.
  CLI::Option* zip = save->add_option("--zip", options.zip,
                                      "put the graphics into the ZIP archive <out-folder>/NAME, with a read-me, "
                                      "instead of leaving BMP files")
                         ->type_name("NAME")
                         ->check(CheckArchiveName, "", "FILE NAME");
  save->add_flag("--force", options.force, "replace an existing archive of that name")->needs(zip);
  // The ignore-case transform replaces the text with the listed spelling, so "PNG" reaches the
  // function as "png" and at() finds it. Without --format the function never runs and Options
  // keeps kBmp, which default_str only shows in the help.
  save->add_option_function<std::string>(
          "--format", [&](const std::string& name) { options.format = FileFormatNames().at(name); },
          "the picture files' format: bmp or png")
      ->type_name("FORMAT")
      ->transform(CLI::IsMember({"bmp", "png"}, CLI::ignore_case).description(""))
      ->default_str("bmp");
  AddAligned(*save, options);
  save->add_flag("--quiet", options.quiet, "no progress line");
  AddVerbose(*save, options);
  save->callback([&] { options.command = Command::kExport; });

  CLI::App* palettes = app.add_subcommand(
      "palettes", "save every palette of a game folder for paint programs: GIMP .gpl, JASC .pal, Adobe .act");
  palettes->add_option("folder", options.folder, "the game folder or a folder inside it")->required();
  palettes->add_option("out-folder", options.out_folder, "where the files go; made with its parents if missing")
      ->required();
  AddLanguage(*palettes, options);
  palettes->callback([&] { options.command = Command::kPalettes; });

  CLI::App* sheet = app.add_subcommand(
      "sheet",
      "save the sprites of each archive as sprite sheets: indexed PNG pages with TexturePacker JSON (array form) "
      "that Phaser, PixiJS and other engines load as they are");
  sheet->add_option("folder", options.folder, "the game folder or a folder inside it")->required();
  sheet->add_option("out-folder", options.out_folder, "where the files go; made with its parents if missing")
      ->required();
  sheet->add_option("--archive", options.archive, "only this archive, by its file name (units.rx or units)")
      ->type_name("NAME");
  // 16384 is the largest page side accepted, and 1 the smallest.
  sheet->add_option("--max-size", options.max_size,
                    "the most a page measures each way; further sprites go on further pages (-1, -2, ...)")
      ->type_name("PIXELS")
      ->check(CLI::Range(1, 16384).description(""))
      ->capture_default_str();
  sheet->add_option("--padding", options.padding, "transparent pixels between sprites")
      ->type_name("PIXELS")
      ->check(CLI::Range(0, 256).description(""))
      ->capture_default_str();
  AddAligned(*sheet, options);
  AddBrightness(*sheet, options);
  AddLanguage(*sheet, options);
  sheet->add_flag("--quiet", options.quiet, "no progress line");
  sheet->callback([&] { options.command = Command::kSheet; });

  CLI::App* pack = app.add_subcommand(
      "pack",
      "build a new sprite archive from an archive of the game and a folder of its sprites' pictures, as an export "
      "left them and a paint program changed them; the game's files stay as they are");
  pack->add_option("folder", options.folder, "the game folder or a folder inside it")->required();
  pack->add_option("archive", options.archive, "the archive, by its file name (units.rx or units)")->required();
  pack->add_option("pictures-folder", options.pictures,
                   "the pictures (BMP or PNG) under the names an export gives them, in any language, and its "
                   "graphics.json, whose offsets are taken and whose entries may name further pictures")
      ->required();
  pack->add_option("new-archive", options.new_archive,
                   "the new archive's file; never the archive read, and never over a file of the game folder "
                   "unless --into-game")
      ->required();
  // Each --drop value, and each repetition of the option, adds one pair, in the order given.
  pack->add_option_function<std::vector<std::string>>(
          "--drop",
          [&](const std::vector<std::string>& ranges) {
            // The check below has already accepted every text, so the dereference always finds a
            // value here.
            for (const std::string& range : ranges) options.drops.push_back(*ReadDropRange(range));
          },
          "mark entry N (or N to M) absent; entries count from 0, as graphics.json numbers them")
      ->type_name("N[-M]")
      ->check([](const std::string& text) {
        return ReadDropRange(text) ? std::string() : "a number or two joined by '-', not '" + text + "'";
      });
  pack->add_flag("--exact", options.exact,
                 "refuse a picture that has colours the sprite's palette lacks, instead of mapping them");
  pack->add_flag("--skip-bad", options.skip_bad,
                 "pass over a picture that cannot be taken (its sprite stays as it was) instead of writing nothing");
  pack->add_flag("--into-game", options.into_game,
                 "allow the new archive to replace a file inside the game folder, which is first copied to "
                 "<name>.bak (an existing .bak is kept)");
  pack->add_flag("--dry-run", options.dry_run,
                 "read and map every picture and say what would change, without writing anything");
  AddBrightness(*pack, options,
                "brightness level 0 to 5 whose colours a picture of a sprite without a palette of its own is mapped "
                "to, when its palette is none of the six levels'");
  AddLanguage(*pack, options);
  pack->add_flag("--quiet", options.quiet, "no progress line; print only errors");
  pack->callback([&] { options.command = Command::kPack; });

  // CLI::Success is thrown for --help and --version after the library has answered them; app.exit
  // prints the answer and returns its code, 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& answered) {  // --help, --version
    return app.exit(answered, std::cout, std::cerr);
  } catch (const CLI::ParseError& wrong) {
    std::cerr << "pixtrove-cli: " << WhatWasWrong(app, wrong, argc, argv) << " (try pixtrove-cli --help)\n";
    // Every other parse error ends here: one line naming the program, then the usage exit code.
    return kExitUsage;
  }
  return options;
}

}  // namespace pixtrove::cli
