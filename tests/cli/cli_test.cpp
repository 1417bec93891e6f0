// pixtrove-cli's contract, run as a user's script would run it.

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <pty.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"
#include "core/formats/picture_reader.h"
#include "support/png_writer.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "support/zip_reader.h"
#include "cli_run.h"
#include "core/base/path_text.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

using testing::Cli;
using testing::CliRun;

// Reads the whole file as bytes. Binary mode keeps any CR LF intact, which the .pal check relies
// on.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A folder as pixtrove-cli prints a checked one: ending with the system's
// separator.
std::string Slashed(const fs::path& folder) { return WithTrailingSeparator(PathText(folder)); }

// Splits on LF. A trailing newline adds no empty line and an empty text gives no lines, so the
// tests can require an exact count of lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

// The single quotes keep a path with spaces as one argument, both for the shell on POSIX and for
// Split on Windows.
std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// Each test builds a small TPR sample game in its own temporary folder before the test body runs,
// and reaches it through Game().
class CliTest : public ::testing::Test {
 protected:
  CliTest() { samplegame::GenerateSampleGame(dir.Path() / "game", {samplegame::Profile::kSmall, samplegame::Edition::kTpr, 7}); }
  fs::path Game() const { return dir.Path() / "game"; }
  testing::TempFolder dir;
};

// check prints the edition, a tab and the game folder with a trailing separator. A folder deep
// inside the game resolves to the same root, while the temporary folder that holds the game is no
// game at all and exits 1.
TEST_F(CliTest, CheckAcceptsTheGameAndFoldersInsideIt) {
  const std::string expected = "TPR\t" + Slashed(Game()) + "\n";
  EXPECT_EQ(Cli("check " + Quote(Game())).out, expected);
  const CliRun inside = Cli("check " + Quote(Game() / "Data/Gfx/Res"));
  EXPECT_EQ(inside.exit_code, 0);
  EXPECT_EQ(inside.out, expected);
  EXPECT_EQ(Cli("check " + Quote(dir.Path())).exit_code, 1);
}

TEST_F(CliTest, UsageErrors) {
  // Each of these is a usage error: missing operands, unknown commands, options on the wrong
  // command, --force or a --zip name that is a path or a dot folder without what it needs, an
  // unknown format, and --max-size probed below and above its range.
  for (const char* arguments : {"", "scan", "frobnicate x", "export a", "export a b --brightness 6",
                                "scan a --brightness 2", "check a b", "scan a --language", "export a b --force",
                                "export a b --zip", "export a b --zip sub/a.zip", "export a b --zip .",
                                "export a b --zip ..", "scan a --zip a.zip",
                                "export a b --format gif", "scan a --format png", "sheet a", "sheet a b --max-size 0",
                                "sheet a b --max-size 16385", "sheet a b --padding -1", "scan a --aligned",
                                "export a b --archive units", "pack a b c", "pack a b c d --drop x",
                                "pack a b c d --drop 5-3", "pack a b c d --drop -3", "scan a --exact",
                                "export a b --into-game"}) {
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    // One line that says what was wrong, not the whole usage again.
    ASSERT_EQ(Lines(run.err).size(), 1u) << arguments << "\n" << run.err;
    // rfind starting at position 0 can only match at the very start, so this is a prefix test,
    // used the same way throughout.
    EXPECT_EQ(run.err.rfind("pixtrove-cli: ", 0), 0u) << run.err;
  }
  // A real game is given here, so that only the unknown language name can make this a usage error.
  EXPECT_EQ(Cli("scan " + Quote(Game()) + " --language Klingon").exit_code, 2);
}

TEST_F(CliTest, AWrongArgumentIsNamed) {
  struct Case {
    const char* arguments;
    const char* named;
  };
  // Each case pairs bad arguments with text that the message must contain. For --force without
  // --zip, the option named is --zip.
  for (const Case& c : {Case{"scan a --frob", "--frob"}, Case{"frobnicate x", "frobnicate"}, Case{"--frob", "--frob"},
                        Case{"export a b --brightness 6", "--brightness"}, Case{"check a b", "b"},
                        Case{"export a b --zip sub/a.zip", "sub/a.zip"}, Case{"export a b --force", "--zip"},
                        Case{"export a b --format gif", "gif"}}) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
  }
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
  struct Case {
    const char* arguments;
    std::vector<const char*> shown;
  };
  // Help and version are successes: exit 0, an empty standard error, and each listed piece found
  // somewhere in standard output. The version case includes the newline.
  for (const Case& c : {Case{"--help", {"Usage: pixtrove-cli", "check", "scan", "export"}},
                        Case{"scan --help", {"Usage: pixtrove-cli scan", "--tree", "--language", "--verbose"}},
                        Case{"export --help", {"Usage: pixtrove-cli export", "--brightness", "--zip", "--force",
                                               "--quiet", "--verbose"}},
                        Case{"pack --help", {"Usage: pixtrove-cli pack", "pictures-folder", "new-archive", "--drop",
                                             "--exact", "--skip-bad", "--into-game", "--dry-run", "--quiet"}},
                        Case{"--version", {"pixtrove-cli " PIXTROVE_VERSION "\n"}}}) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.exit_code, 0) << c.arguments;
    EXPECT_EQ(run.err, "") << c.arguments;
    for (const char* text : c.shown) EXPECT_NE(run.out.find(text), std::string::npos) << c.arguments << ": " << text;
  }
}

TEST_F(CliTest, ScanPrintsTheReportAndTheTree) {
  const CliRun run = Cli("scan " + Quote(Game()) + " --tree");
  // The report takes the first eight lines, with the total at index 7. --tree then adds five lines
  // plus one per graphic, so a total of 100 makes 113 lines.
  ASSERT_EQ(run.exit_code, 0);
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_GT(all.size(), 8u);
  EXPECT_EQ(all[0], "Game folder: " + Slashed(Game()));
  EXPECT_EQ(all[1], "Edition: TPR");
  const int total = std::stoi(all[7].substr(std::string("Total: ").size()));
  EXPECT_EQ(all.size(), 8u + 5u + static_cast<size_t>(total));
  // Tree lines are the node number, a tab, the node name, a tab and its kind or label. The root
  // comes first, then the palettes.
  EXPECT_EQ(all[8], "1\tRoot\tTPR");
  EXPECT_EQ(all[9], "2\tPalettes\tPalettes");
}

TEST_F(CliTest, ScanWithAnArchiveFileListsOnlyThatFilesSprites) {
  // Three sprites around an absent entry, in a folder of their own.
  const fs::path archive = dir.Write("edited/Units.rx", writers::ArchiveFile({writers::Sprite{1, 1, 0, 0, {5}},
                                                                             std::nullopt,
                                                                             writers::Sprite{2, 1, 3, 4, {6, 7}},
                                                                             writers::Sprite{1, 2, 0, 0, {8, 9}}}));
  const CliRun run = Cli("scan " + Quote(Game()) + " --tree --archive-file " + Quote(archive));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> sprites;
  for (const std::string& line : Lines(run.out)) {
    const size_t tab = line.find('\t');
    // The first compare keeps names that start with I. The second drops the Images node, whose
    // name also starts with I.
    if (tab != std::string::npos && line.compare(tab + 1, 1, "I") == 0 && line.compare(tab + 1, 6, "Images") != 0) {
      // Takes the text between the first and the second tab, which is the node's name.
      sprites.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
  }
  EXPECT_EQ(sprites, (std::vector<std::string>{"I0", "I1", "I2"}));

  // A missing file is refused before the scan.
  const fs::path none = dir.Path() / "edited" / "none.rx";
  const CliRun missing = Cli("scan " + Quote(Game()) + " --archive-file " + Quote(none));
  EXPECT_EQ(missing.exit_code, 1);
  // The error line starts with the missing path. Since the scan never runs, no Total line is
  // printed.
  EXPECT_EQ(missing.err.rfind("pixtrove-cli: " + none.string() + ": ", 0), 0u) << missing.err;
  EXPECT_NE(missing.err.find("error 53)"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out.find("Total: "), std::string::npos);
}

TEST_F(CliTest, ExportWritesEveryGraphic) {
  const CliRun scan = Cli("scan " + Quote(Game()));
  // The offset 7 skips "Total: ", and stoi stops at the newline that follows the number.
  const int total = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));
  const fs::path out = dir.Path() / "out";
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --brightness 4").exit_code, 0);
  // One file per graphic plus graphics.json, so total + 1 entries in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), total + 1);
  // graphics.json names every file written.
  std::ifstream metadata(out / "graphics.json");
  // graphics.json must hold exactly one entry per graphic, and each entry's file must exist.
  const auto graphics = nlohmann::json::parse(metadata)["graphics"];
  EXPECT_EQ(graphics.size(), static_cast<size_t>(total));
  for (const auto& graphic : graphics) EXPECT_TRUE(fs::exists(out / graphic["file"].get<std::string>()));
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().filename() == "graphics.json") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    char magic[2] = {};
    file.read(magic, 2);
    // With no --format, every picture is a BMP, checked by its first two bytes.
    EXPECT_EQ(std::string(magic, 2), "BM") << entry.path();
  }
  // Exporting from a folder that holds no game exits 1.
  EXPECT_EQ(Cli("export " + Quote(dir.Path()) + " " + Quote(out)).exit_code, 1);
}

// Every palette the scan counts comes out as its three files for paint
// programs, named after its node.
TEST_F(CliTest, PalettesSavesEachPaletteForPaintPrograms) {
  const CliRun scan = Cli("scan " + Quote(Game()));
  // The offset 10 skips "Palettes: ".
  const int palettes = std::stoi(scan.out.substr(scan.out.find("Palettes: ") + 10));
  // None of these folders exists yet, so the command has to create every level of them.
  const fs::path out = dir.Path() / "made/on/the/way";
  const CliRun run = Cli("palettes " + Quote(Game()) + " " + Quote(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "Palettes saved: " + std::to_string(palettes) + "\n");
  // Three files per palette, and nothing else in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 3 * palettes);
  // The formats are told apart by their opening text and, for .act, by its size alone. The .pal
  // header must use CR LF, which ReadText keeps.
  EXPECT_EQ(ReadText(out / "Brightness Palette 01.gpl").rfind("GIMP Palette\nName: Brightness Palette 01\n", 0), 0u);
  EXPECT_EQ(ReadText(out / "Brightness Palette 01.pal").rfind("JASC-PAL\r\n0100\r\n256\r\n", 0), 0u);
  EXPECT_EQ(fs::file_size(out / "Brightness Palette 01.act"), 768u);
}

// One archive's sheets, on small pages: every page within the size but the
// one of a sprite larger than a page, each page's JSON naming its picture and
// the archive's other pages.
TEST_F(CliTest, SheetPacksOneArchiveOntoPagesOfTheSizeAsked) {
  const fs::path out = dir.Path() / "sheets";
  const CliRun run = Cli("sheet " + Quote(Game()) + " " + Quote(out) + " --archive UNITS --max-size 64 --padding 1");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  size_t pages = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    // Every file written must start with the archive's name in lower case, so no other archive's
    // pages appear.
    EXPECT_EQ(name.rfind("units", 0), 0u) << name;  // that archive's alone
    if (entry.path().extension() != ".json") continue;
    ++pages;
    std::ifstream in(entry.path());
    const auto sheet = nlohmann::json::parse(in);
    const auto& meta = sheet["meta"];
    EXPECT_TRUE(fs::exists(out / meta["image"].get<std::string>())) << name;
    // A page marked oversized is exempt from the 64-pixel bound; every other page must fit within
    // it.
    if (!meta.value("oversized", false)) {
      EXPECT_LE(meta["size"]["w"].get<int>(), 64) << name;
      EXPECT_LE(meta["size"]["h"].get<int>(), 64) << name;
    }
    // pages counts this page plus every other page listed in related_multi_packs. A missing list
    // counts as empty, which suits a single page.
    EXPECT_EQ(meta["pages"].get<size_t>(), meta.value("related_multi_packs", nlohmann::json::array()).size() + 1);
  }
  // More than one page shows that a size of 64 was small enough to split the archive.
  EXPECT_GT(pages, 1u);

  const CliRun unknown = Cli("sheet " + Quote(Game()) + " " + Quote(out) + " --archive nosuch");
  EXPECT_EQ(unknown.exit_code, 1);
  // An archive name that the game does not have exits 1 and is named in the message.
  EXPECT_NE(unknown.err.find("nosuch: no sprite archive"), std::string::npos) << unknown.err;
}

// Containers and chroots may have no /proc. The program still finds its
// language files, and a second export replaces the files of the first (and
// its archive) as one with /proc does.
TEST_F(CliTest, ExportsWorkAgainAndAgainWithoutProc) {
#ifdef _WIN32
  GTEST_SKIP() << "hides /proc in a private mount namespace of a forked child: Linux only";
#else
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's runtime cannot run without /proc";
#endif
  constexpr int kNoNamespace = 77;
  const fs::path out = dir.Path() / "out";
  const pid_t child = ::fork();
  if (child == 0) {
    // The child makes its own mount namespace, makes every mount private so that nothing
    // propagates back to the host, and mounts an empty tmpfs over /proc. Any failure exits 77 so
    // that the parent skips the test instead of failing it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
      _exit(kNoNamespace);
    }
    // Two rounds of a plain export and a zipped export into the same folder. The second round must
    // replace the first round's files and, with --force, its archive.
    for (int run = 0; run < 2; ++run) {
      for (const char* zip : {"", " --zip a.zip --force"}) {
        const CliRun exported = Cli("export " + Quote(Game()) + " " + Quote(out) + zip);
        // The child leaves only through _exit, so it never runs the framework's exit handling or
        // the fixture's removal of the temporary folder. Exit code 10 or 11 tells which round
        // failed.
        if (exported.exit_code != 0 || !exported.err.empty()) _exit(10 + run);
      }
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 77 is the child's signal that no private namespace could be made here.
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no private mount namespace here to hide /proc in";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const CliRun scan = Cli("scan " + Quote(Game()));
  const int total = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));
  // Replacing rather than adding leaves one file per graphic plus graphics.json and a.zip, hence
  // total + 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), total + 2);  // and the archive and graphics.json
  EXPECT_TRUE(testing::UnzipTestPasses(out / "a.zip"));
#endif
}

TEST_F(CliTest, ExportWritesTheFormatAskedFor) {
  const CliRun scan = Cli("scan " + Quote(Game()));
  const auto total = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));
  const fs::path out = dir.Path() / "png";
  // The format name is given in upper case and must still be accepted.
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --format PNG --quiet").exit_code, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), total + 1);  // and graphics.json
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().filename() == "graphics.json") continue;
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    // Every file must carry the .png extension and begin with the eight-byte PNG signature.
    EXPECT_EQ(ReadText(entry.path()).substr(0, 8), "\x89PNG\r\n\x1a\n") << entry.path();
  }
}

TEST_F(CliTest, ExportMakesTheOutFolderWithItsParents) {
  const fs::path deep = dir.Path() / "no/such/folder";
  // Every missing parent of the out folder is created, and the export fills it.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(deep)).exit_code, 0);
  EXPECT_GT(std::distance(fs::directory_iterator(deep), {}), 5);
  // With --zip, the parents of the out folder are made too, and the archive written must pass an
  // unzip test.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(dir.Path() / "zip/deep") + " --zip a.zip").exit_code, 0);
  EXPECT_TRUE(testing::UnzipTestPasses(dir.Path() / "zip/deep/a.zip"));

  // A folder that cannot be made is a failure naming it.
  dir.Write("plain-file", {1});
  // A plain file in the middle of the path makes the folder impossible to create. This must fail
  // with exit 1 and a message starting with the path, with or without --zip.
  const fs::path impossible = dir.Path() / "plain-file/out";
  for (const char* zip : {"", " --zip a.zip"}) {
    const CliRun run = Cli("export " + Quote(Game()) + " " + Quote(impossible) + zip);
    EXPECT_EQ(run.exit_code, 1) << zip;
    EXPECT_EQ(run.err.rfind("pixtrove-cli: " + impossible.string() + ": ", 0), 0u) << run.err;
  }
}

// Sorted, so the result can be compared with an expected list whatever order the directory gives.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(CliTest, ExportToZipArchivesEveryGraphicAndLeavesOnlyTheArchive) {
  // More sprites than the small sample has, so the run makes several batches.
  std::vector<std::optional<writers::Sprite>> sprites;
  // 150 sprites of 4 by 3 pixels, each filled with its own index, written as units.rx to lift the
  // total above 200.
  for (int i = 0; i < 150; ++i) sprites.push_back(writers::Sprite{4, 3, 0, 0, std::vector<uint8_t>(12, static_cast<uint8_t>(i))});
  dir.Write("game/Data/Gfx/Res/units.rx", writers::ArchiveFile(sprites));
  const CliRun scan = Cli("scan " + Quote(Game()));
  const int total = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));
  ASSERT_GT(total, 200);

  const fs::path reference = dir.Path() / "reference";
  const fs::path out = dir.Path() / "out";
  const fs::path archive = out / "KaM Graphics.zip";
  // A plain export gives the reference bytes that every archive entry must match.
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(reference)).exit_code, 0);
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --zip 'KaM Graphics.zip'").exit_code, 0);
  // After a zipped export, only the archive is left in the folder, with no loose pictures.
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"KaM Graphics.zip"});
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
  const auto entries = testing::ReadZipEntries(archive);
  ASSERT_TRUE(entries);
  // One entry per graphic, plus the read-me and graphics.json.
  EXPECT_EQ(entries->size(), static_cast<size_t>(total) + 2);  // the read-me and graphics.json
  for (const auto& [name, bytes] : *entries) {
    if (name == "000_ReadMe.txt") {
      const std::string text(bytes.begin(), bytes.end());
      // The read-me uses CR LF and names the edition, the game folder with its separator and the
      // format.
      EXPECT_NE(text.find("\r\nGame : TPR\r\nPath : " + Slashed(Game()) + "\r\nFormat : BMP\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(bytes, testing::ReadBytes(reference / name)) << name;
    }
  }

  // An existing archive is replaced only when asked to.
  const std::vector<uint8_t> before = testing::ReadBytes(archive);
  // with_errors is set, so the refusal message lands in out. The archive must come through byte
  // for byte unchanged.
  const CliRun refused = Cli("export " + Quote(Game()) + " " + Quote(out) + " --zip 'KaM Graphics.zip'", true);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.out.find("exists already"), std::string::npos) << refused.out;
  EXPECT_EQ(testing::ReadBytes(archive), before);
  // With --force the archive is replaced, and it is still the only file in the folder.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --zip 'KaM Graphics.zip' --force").exit_code, 0);
  EXPECT_EQ(testing::CountZipEntries(archive), total + 2);
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"KaM Graphics.zip"});

  // An archive that cannot be made is a failure.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out / "KaM Graphics.zip/inside") + " --zip a.zip").exit_code, 1);
}

// Returns the first match in the recursive walk's order, or an empty path when there is none,
// which the callers assert against.
fs::path FirstFileEndingIn(const fs::path& folder, const std::string& extension) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == extension) return entry.path();
  }
  return {};
}

#ifndef _WIN32
// The same checks hold when the suite runs as root, which ignores file modes.
int AsUnprivileged(const std::function<bool()>& check) {
  // Runs the check as an unprivileged user and maps true to 0, so the tests expect 0.
  return testing::RunUnprivileged([&] { return check() ? 0 : 1; });
}
#endif

TEST_F(CliTest, ScanThatPrintedAnErrorFails) {
#ifdef _WIN32
  GTEST_SKIP() << "makes a font unreadable by its permission bits, which Windows does not have";
#else
  // The temporary folder is opened with 0755 so the unprivileged user can reach the game, and the
  // font is given mode 0 so that user cannot read it.
  const fs::path font = FirstFileEndingIn(Game(), ".fnt");
  ASSERT_FALSE(font.empty());
  ::chmod(dir.Path().c_str(), 0755);
  ::chmod(font.c_str(), 0);
  CliRun run;
  const int result = AsUnprivileged([&] {
    run = Cli("scan " + Quote(Game()));
    const std::string expected = "pixtrove-cli: " + font.string() + ": Permission denied (";
    // An unreadable file fails the scan with exit 1 and a message that starts with its path. The
    // report is still printed, Total line included.
    return run.exit_code == 1 && run.err.rfind(expected, 0) == 0 && run.err.find("error 70)") != std::string::npos &&
           run.out.find("Total: ") != std::string::npos;
  });
  EXPECT_EQ(result, 0);
#endif
}

TEST_F(CliTest, AFailedWriteNamesTheFile) {
#ifdef _WIN32
  GTEST_SKIP() << "makes the out-folder read-only by its permission bits, which Windows does not have";
#else
  const fs::path out = dir.Path() / "read-only";
  // The temporary folder is set to 0755 so the unprivileged user can reach it. The out folder is
  // set to 0555, so that user cannot create files in it.
  fs::create_directory(out);
  ::chmod(dir.Path().c_str(), 0755);
  ::chmod(out.c_str(), 0555);
  const int result = AsUnprivileged([&] {
    const CliRun run = Cli("export " + Quote(Game()) + " " + Quote(out));
    const std::vector<std::string> lines = Lines(run.err);
    if (run.exit_code != 1 || lines.empty()) return false;
    // pixtrove-cli: <out>/<graphic>.bmp: Permission denied (<procedure>, error 70)
    const std::string& line = lines[0];
    // The first error line must start with the out folder and a separator, name a .bmp file with
    // Permission denied, and end with the code in parentheses.
    const std::string start = "pixtrove-cli: " + out.string() + "/";
    const size_t reason = line.find(".bmp: Permission denied (");
    return line.rfind(start, 0) == 0 && reason != std::string::npos && line.ends_with(", error 70)");
  });
  EXPECT_EQ(result, 0);
#endif
}

TEST_F(CliTest, VerboseNamesASkippedFileOfTheGameFolder) {
  const fs::path archive = FirstFileEndingIn(Game(), ".rx");
  ASSERT_FALSE(archive.empty());
  // One entry whose presence byte is neither 0 nor 1.
  dir.Write(fs::relative(archive, dir.Path()).string(), {1, 0, 0, 0, 2});
  // The real archive is overwritten with five bytes through its path relative to the temporary
  // folder. With --verbose, the expected message is exactly one line.
  const std::string skipped = "pixtrove-cli: " + archive.string() + ": skipped, not a valid sprite archive file\n";
  // Both commands skip the damaged archive silently and succeed; only --verbose names it.
  for (const std::string& command : {"scan " + Quote(Game()), "export " + Quote(Game()) + " " + Quote(dir.Path() / "out")}) {
    const CliRun quiet = Cli(command);
    EXPECT_EQ(quiet.exit_code, 0) << command;
    EXPECT_EQ(quiet.err, "") << command;
    const CliRun verbose = Cli(command + " --verbose");
    EXPECT_EQ(verbose.exit_code, 0) << command;
    EXPECT_EQ(verbose.err, skipped) << command;
  }
#ifndef _WIN32
  // A pipe or a device under a game file's name is no file to read (a
  // named pipe cannot stand in a Windows folder).
  const fs::path pipe = archive.parent_path() / "pipe.rx";
  // A named pipe with the archive extension must be skipped and named as no ordinary file, rather
  // than opened and read.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const CliRun with_pipe = Cli("scan " + Quote(Game()) + " --verbose");
  EXPECT_NE(with_pipe.err.find("pixtrove-cli: " + pipe.string() + ": skipped, not an ordinary file\n"), std::string::npos)
      << with_pipe.err;
#endif
  // An undamaged game folder has nothing to name.
  samplegame::GenerateSampleGame(dir.Path() / "whole", {samplegame::Profile::kSmall, samplegame::Edition::kTsk, 3});
  // A fresh TSK game has nothing to skip, so even --verbose prints nothing.
  EXPECT_EQ(Cli("scan " + Quote(dir.Path() / "whole") + " --verbose").err, "");
}

#ifndef _WIN32
// Runs the command line on a terminal of its own and returns what the
// terminal showed, with the seconds the run took.
std::pair<std::string, double> OnTerminal(const std::vector<std::string>& arguments) {
  // argv points into the caller's strings, which must outlive the exec. The timer starts before
  // the fork.
  std::vector<char*> argv{const_cast<char*>(PIXTROVE_CLI)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  int terminal = -1;
  // forkpty gives the child a pseudo-terminal as its standard streams, so the program sees a
  // terminal. The parent reads the controlling side.
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    ::execv(PIXTROVE_CLI, argv.data());
    ::_exit(127);
  }
  std::string shown;
  std::array<char, 4096> buffer{};
  // Reading goes on until read returns 0 or an error, as it does once the child's side is closed.
  // Everything the program drew is kept, including every redraw.
  ssize_t n = 0;
  while ((n = ::read(terminal, buffer.data(), buffer.size())) > 0) shown.append(buffer.data(), static_cast<size_t>(n));
  ::waitpid(child, nullptr, 0);
  ::close(terminal);
  return {shown, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
}
#endif

TEST_F(CliTest, ProgressLineOnATerminalOnly) {
#ifdef _WIN32
  GTEST_SKIP() << "runs the command line on a pseudo-terminal (forkpty); a Windows console is no such thing";
#else
  std::vector<std::optional<writers::Sprite>> sprites;
  // 400 extra sprites make the export long enough for several progress redraws.
  for (int i = 0; i < 400; ++i) sprites.push_back(writers::Sprite{4, 3, 0, 0, std::vector<uint8_t>(12, static_cast<uint8_t>(i))});
  dir.Write("game/Data/Gfx/Res/units.rx", writers::ArchiveFile(sprites));
  const CliRun scan = Cli("scan " + Quote(Game()));
  const int graphics = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));

  const auto [shown, seconds] = OnTerminal({"export", Game().string(), (dir.Path() / "out").string()});
  long redraws = 0;
  // Each redraw writes "Saving graphic" once, so counting its occurrences counts the redraws.
  for (size_t at = shown.find("Saving graphic"); at != std::string::npos; at = shown.find("Saving graphic", at + 1)) {
    ++redraws;
  }
  // At most ten a second, plus the first and the last, however fast the run.
  EXPECT_GE(redraws, 2);
  // The seconds are truncated after the factor of ten. A run of 0.35 seconds allows at most 2 + 3
  // = 5 redraws.
  EXPECT_LE(redraws, 2 + static_cast<long>(seconds * 10)) << graphics << " graphics in " << seconds << " s";
  // The last one shows the whole count, 100 % and the file just written.
  const std::string last = "Saving graphic " + std::to_string(graphics) + " of " + std::to_string(graphics) + " (100 %): ";
  EXPECT_NE(shown.find(last), std::string::npos) << shown;
  // The file name shown on the last line must follow that line's text.
  EXPECT_NE(shown.find(".bmp", shown.find(last)), std::string::npos) << shown;

  // --quiet prints nothing, even on a terminal.
  EXPECT_EQ(OnTerminal({"export", Game().string(), (dir.Path() / "quiet").string(), "--quiet"}).first, "");
  // Not a terminal: nothing, as the runs above through pipes show.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(dir.Path() / "piped")).err, "");
#endif
}

// The pictures of an export, one of them repainted in colours of its own
// by a paint program that saved it as RGB: the run names it with what the
// mapping changed, and a picture that is none is named with the reason.
TEST_F(CliTest, PackNamesEachMappedPictureAndEachBadOne) {
  // The export's pictures, and its graphics.json, are the input that pack reads back.
  const fs::path pictures = dir.Path() / "pictures";
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(pictures) + " --quiet").exit_code, 0);
  const nlohmann::json json = nlohmann::json::parse(ReadText(pictures / "graphics.json"));
  std::string file;
  for (const auto& graphic : json["graphics"]) {
    // Picks the first graphic whose source is the houses archive.
    if (graphic.value("source", "") == "Data/Gfx/Res/houses.rx") {
      file = graphic["file"];
      break;
    }
  }
  ASSERT_FALSE(file.empty());
  const fs::path picture = pictures / file;
  const fs::path repainted = pictures / (picture.stem().string() + ".png");
  // std::get throws unless the read gave a LoadedPicture, so a picture that fails to read ends the
  // test.
  const PictureRead read = ReadPictureFile(testing::ReadBytes(picture));
  const LoadedPicture& indexed = std::get<LoadedPicture>(read);
  testing::TestPng png;
  png.Width = static_cast<uint32_t>(indexed.Width);
  png.Height = static_cast<uint32_t>(indexed.Height);
  png.ColourType = 2;  // red, green, blue
  for (int32_t y = 0; y < indexed.Height; ++y) {
    std::vector<uint8_t> row;
    for (int32_t x = 0; x < indexed.Width; ++x) {
      const PictureColour& colour = indexed.Palette[indexed.Pixels[static_cast<size_t>(y * indexed.Width + x)]];
      // Flipping the lowest bit of red moves every pixel one step away from its palette colour, so
      // pack must map each one back.
      row.insert(row.end(), {static_cast<uint8_t>(colour.Red ^ 1), colour.Green, colour.Blue});
    }
    png.Rows.push_back(row);
  }
  // With the BMP removed, the PNG of the same stem is the only picture for that sprite.
  fs::remove(picture);
  dir.Write("pictures/" + repainted.filename().string(), testing::WriteTestPng(png));

  const fs::path new_archive = dir.Path() / "new houses.rx";
  // The archive is named without its extension here. The later run names it with .rx.
  const std::string pack = "pack " + Quote(Game()) + " houses " + Quote(pictures) + " " + Quote(new_archive);
  const CliRun run = Cli(pack);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The repainted picture is named together with what the colour mapping changed, and the new
  // archive with its counts.
  EXPECT_NE(run.out.find(repainted.string() + ": colours mapped to the sprite's palette, "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" changed, largest colour distance "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(new_archive.string() + ": 1 sprites replaced, 0 added, 0 dropped"), std::string::npos)
      << run.out;
  // --quiet leaves standard output empty.
  EXPECT_EQ(Cli(pack + " --quiet").out, "");
  // The archive is removed first, so that its absence after the dry run shows nothing was written.
  fs::remove(new_archive);
  const CliRun dry = Cli(pack + " --dry-run");
  EXPECT_EQ(dry.exit_code, 0) << dry.err;
  EXPECT_NE(dry.out.find("1 sprites replaced, 0 added, 0 dropped, 0 with a new offset (a dry run: nothing written)"),
            std::string::npos)
      << dry.out;
  EXPECT_FALSE(fs::exists(new_archive));

  // The picture becomes plain text. Pack must name it, report that nothing was written and leave
  // no archive behind.
  dir.WriteText("pictures/" + repainted.filename().string(), "not a picture");
  fs::remove(new_archive);
  const CliRun bad = Cli(pack);
  EXPECT_EQ(bad.exit_code, 1);
  // Exactly two error lines: the bad picture first, then the archive that was not written.
  EXPECT_EQ(Lines(bad.err), (std::vector<std::string>{
                                "pixtrove-cli: " + repainted.string() + ": not a BMP or PNG picture",
                                "pixtrove-cli: " + new_archive.string() + ": nothing was written"}));
  EXPECT_FALSE(fs::exists(new_archive));

  // An export in another language's names packs back the same.
  const fs::path german = dir.Path() / "bilder";
  // The German export must name the picture with Bild followed by the rest of the English name,
  // from its first space on.
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(german) + " --language Deutsch --quiet").exit_code, 0);
  ASSERT_TRUE(fs::exists(german / ("Bild" + file.substr(file.find(' ')))));
  const CliRun from_german =
      Cli("pack " + Quote(Game()) + " houses " + Quote(german) + " " + Quote(new_archive) + " --quiet");
  EXPECT_EQ(from_german.exit_code, 0) << from_german.err;
  // Packing an untouched export must reproduce houses.rx byte for byte, whatever language its
  // pictures are named in.
  EXPECT_EQ(testing::ReadBytes(new_archive), testing::ReadBytes(Game() / "Data/Gfx/Res/houses.rx"));

  const CliRun into_game = Cli("pack " + Quote(Game()) + " houses.rx " + Quote(pictures) + " " +
                               Quote(Game() / "Data/Gfx/Res/houses.rx") + " --skip-bad --into-game");
  // Writing over the archive being read is refused, even with --skip-bad and --into-game.
  EXPECT_EQ(into_game.exit_code, 1);
  EXPECT_NE(into_game.err.find("this is the archive being read"), std::string::npos) << into_game.err;
}

}  // namespace
}  // namespace pixtrove
