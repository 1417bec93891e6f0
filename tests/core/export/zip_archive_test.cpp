/*
 * Checks the export of all graphics into one ZIP archive. Each fixture test scans a game folder
 * holding seven palette files and one sprite archive, writes a plain reference export, then runs
 * `PrepareZipExport` and `RunSaveAll` with the zip and compares every entry byte for byte with the
 * reference file of the same name. `WatchingObserver` records, after each graphic, how many
 * complete entries the temporary archive holds and what bytes stand under the chosen name, so the
 * tests see each batch of 100 arrive. The order of calls is `ScanGameWith`, then `WriteReference`
 * (which points `SavePath` and `ZipName` at the output folder), then `PrepareZipExport`, then
 * `RunSaveAll`. Other tests cover cancelling, failing batches, replacing an existing archive and a
 * target that cannot be made.
 */
#include "core/export/graphic_file.h"
#include "core/app/save_commands.h"
#include "core/export/zip_archive.h"
#include "core/export/graphics_metadata.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/app/display_and_auto_save.h"
#include "core/app/program.h"
#include "core/export/bmp_writer.h"
#include "core/export/save_all.h"
#include "core/export/zip_archive_file.h"
#include "core/export/zip_readme.h"
#include "sample_game/writers/game_writers.h"
#include "core/app/scan_command.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// `ScanGameWith` subtracts this from the wanted count to get the number of sprites: 250 graphics
// means 243 sprites in units.rx.
constexpr int kPaletteGraphics = 7;  // Pal0..Pal5 and Setup

// After each graphic: what the chosen name and the temporary archive hold,
// so the tests see each batch arrive without a hook in the program.
class WatchingObserver : public SaveAllObserver {
 public:
  // `archive_` is the final name, and `testing::TemporaryArchive` finds the temporary file that
  // belongs to it.
  explicit WatchingObserver(fs::path archive) : archive_(std::move(archive)) {}
  // Counts the graphic first, so index n-1 of both vectors describes graphic n. Records -1 when no
  // temporary file exists yet and an empty vector when nothing stands under the chosen name. The
  // hook runs last, so it sees the state already recorded.
  void Progress(int32_t, int32_t, const std::string&) override {
    ++Graphics;
    const auto temporary = testing::TemporaryArchive(archive_);
    Committed.push_back(temporary ? testing::CompleteEntries(ReadBytes(*temporary)) : -1);
    ChosenName.push_back(fs::exists(archive_) ? ReadBytes(archive_) : std::vector<uint8_t>{});
    if (AfterGraphic) AfterGraphic(Graphics);
  }
  // Once `Graphics` reaches `CancelAfter`, this answers true on every later call; a `CancelAfter`
  // of 0 never cancels. With 130, the run stops with 130 graphics archived.
  bool CancelPressed() override { return CancelAfter > 0 && Graphics >= CancelAfter; }

  int Graphics = 0;
  int CancelAfter = 0;
  std::vector<int> Committed;                    // entries in the temporary file after graphic 1, 2, ...
  std::vector<std::vector<uint8_t>> ChosenName;  // the chosen name's bytes then
  // Called after each graphic with the 1-based count; an empty function is skipped.
  std::function<void(int)> AfterGraphic;

 private:
  fs::path archive_;
};

// Reports nothing and never cancels, for runs whose progress no test checks.
class NoObserver : public SaveAllObserver {
 public:
  void Progress(int32_t, int32_t, const std::string&) override {}
  bool CancelPressed() override { return false; }
};

// Sorted, so comparing with a vector literal does not depend on directory order. Subfolders are
// listed too.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A game of the six brightness palettes, Setup and one archive of sprites,
// so a test picks the exact number of graphics.
class ZipExportTest : public ::testing::Test {
 protected:
  // Every test gets its own temporary folder as the program's base path and a host that records
  // messages and errors.
  ZipExportTest() : program(host, dir.Path()) { FillCatalog(program.catalog); }

  // The helper returns early when the final ASSERT fails: a failed ASSERT in a void helper leaves
  // only the helper, not the test.
  void ScanGameWith(int graphics) {
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kNone);
    writers::Colours colours{};
    // Each of the 768 bytes is i * 7 wrapped to a byte, so byte 40 holds 280 - 256 = 24. All seven
    // palette files get these same bytes.
    for (int i = 0; i < 768; ++i) colours[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7);
    for (const char* name : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"}) {
      dir.Write(std::string("Data/Gfx/") + name, writers::PaletteFile(colours));
    }
    std::vector<std::optional<writers::Sprite>> sprites;
    for (int i = 0; i < graphics - kPaletteGraphics; ++i) {
      // The first field cycles through 3 to 7 with i % 5, and the pixels i + p wrap at 256, so
      // neighbouring sprites differ in size and content.
      writers::Sprite sprite{static_cast<int16_t>(3 + i % 5), 2, 0, 0, {}};
      for (int p = 0; p < sprite.Width * sprite.Height; ++p) sprite.Pixels.push_back(static_cast<uint8_t>(i + p));
      sprites.push_back(sprite);
    }
    dir.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile(sprites));
    program.GamePath = dir.Slashed();
    program.GameVersion = "TPR";
    // Slots 0 to 132 read "L" plus their number, so a message can be matched by slot: slot 93
    // reads "L93".
    for (int slot = 0; slot < 133; ++slot) program.LangText[static_cast<size_t>(slot)] = "L" + std::to_string(slot);
    ScanGame(program);
    // The tree holds five nodes besides the graphics.
    ASSERT_EQ(program.game.Tree.size(), static_cast<size_t>(5 + graphics));
  }

  // The same graphics written as plain BMP files, to compare the entries with.
  fs::path WriteReference() {
    // The plain export goes to reference/, and only afterwards is `SavePath` moved to out/. Call
    // this before `PrepareZipExport`, which uses the path and name set here.
    program.SavePath = dir.Slashed() + "reference/";
    NoObserver none;
    EXPECT_TRUE(RunSaveAll(program, none));
    program.SavePath = dir.Slashed() + "out/";
    program.ZipName = "KaM Graphics.zip";
    return dir.Path() / "reference";
  }

  fs::path Archive() const { return dir.Path() / "out" / "KaM Graphics.zip"; }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

// The read-me is ten CRLF-separated lines with no trailing line break, and the date passed in is
// placed as given. Switching `FileFormat` to PNG changes only the Format line that is checked.
TEST(ZipReadMe, HasItsTenLinesNamingTheFileFormatAndTheMetadataFile) {
  testing::TestHost host;
  Program program(host, "/nowhere");
  program.GameVersion = "TSK";
  program.GamePath = "/games/KaM/";
  EXPECT_EQ(ZipReadMeText(program, "31.01.2025 14:05:09"),
            "This ZIP Archive is created by Pixtrove Version 1.0.2\r\n"
            "\r\n"
            "This archive contains graphics originating from:\r\n"
            "\r\n"
            "Game : TSK\r\n"
            "Path : /games/KaM/\r\n"
            "Format : BMP\r\n"
            "Metadata : graphics.json (each file's kind, size and source; sprites' offsets)\r\n"
            "\r\n"
            "Zip-Archive created : 31.01.2025 14:05:09");
  program.FileFormat = GraphicFileFormat::kPng;
  EXPECT_NE(ZipReadMeText(program, "").find("\r\nFormat : PNG\r\n"), std::string::npos);
  EXPECT_FALSE(GeneralDateTime(0).empty());
}

// One run of the batch test: graphics scanned, cancel point, and graphics expected in the final
// archive.
struct RunCase {
  const char* name;
  int graphics;
  int cancel_after;  // 0: runs to the end
  int archived;      // graphics in the archive at the end
};

TEST_F(ZipExportTest, RunsPutEveryGraphicIntoTheArchiveInBatches) {
  const RunCase cases[] = {
      {"250 graphics", 250, 0, 250},
      {"exactly 100", 100, 0, 100},
      {"cancelled after 130", 150, 130, 130},
  };
  // The cases share one fixture, so each one first empties the folder and the scanned game.
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.Path());
    fs::create_directories(dir.Path());
    // Without this the second scan would add to the first tree, and the node count check in
    // `ScanGameWith` would fail.
    program.game = {};
    ScanGameWith(c.graphics);
    const fs::path reference = WriteReference();

    const auto zip = PrepareZipExport(program);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->BatchCount(), 0);
    WatchingObserver observer(Archive());
    observer.CancelAfter = c.cancel_after;
    // `RunSaveAll` returns true only when the run reaches its end; the cancelled case expects
    // false.
    EXPECT_EQ(RunSaveAll(program, observer, *zip), c.cancel_after == 0);

    // Every 100 graphics a batch is in the temporary file, complete; the
    // chosen name stays empty until the run's end.
    for (int batch = 100; batch <= observer.Graphics; batch += 100) {
      // After graphic 100 the temporary file holds 101 complete entries: the graphics plus one
      // more. A run of 250 is checked at 100 and 200; its last 50 come only at the end. A run
      // cancelled at 130 is checked at 100.
      EXPECT_EQ(observer.Committed[static_cast<size_t>(batch) - 1], batch + 1) << batch;
    }
    // During the run nothing appears under the chosen name: the archive takes it only at the end.
    for (const auto& chosen : observer.ChosenName) EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(program.viewer.DisplayBusy);
    EXPECT_EQ(zip->BatchCount(), 0);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Errors.empty());
    // No BMP file, no read-me, nothing half-written: only the archive.
    EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"KaM Graphics.zip"});

    // An outside unzip tool must accept the archive, not only the test's own reader.
    EXPECT_TRUE(testing::UnzipTestPasses(Archive()));
    const auto entries = testing::ReadZipEntries(Archive());
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), static_cast<size_t>(c.archived) + 2);  // the read-me and graphics.json
    for (const auto& [name, bytes] : *entries) {
      // graphics.json lists what went in, which a cancelled run cut short.
      if (name == kZipReadMeName || name == kGraphicsJsonName) continue;
      // Entry names equal the plain export's file names, so each name finds its reference file.
      EXPECT_EQ(bytes, ReadBytes(reference / name)) << name;
    }
    // The read-me's Path line is the game folder with its trailing slash, and Game is the version
    // set by `ScanGameWith`.
    const std::string read_me(entries->at(kZipReadMeName).begin(), entries->at(kZipReadMeName).end());
    EXPECT_NE(read_me.find("\r\nGame : TPR\r\nPath : " + dir.Slashed() + "\r\nFormat : BMP\r\nMetadata : graphics.json (each file's kind, size and source; sprites' offsets)\r\n\r\nZip-Archive created : "),
              std::string::npos);
    // A second, independent ZIP reader must see the same number of entries.
    const auto python = testing::PythonZipEntries(Archive());
    ASSERT_TRUE(python);
    EXPECT_EQ(python->size(), entries->size());
  }
}

TEST_F(ZipExportTest, WithPngChosenTheEntriesAreThePngFilesOfAPlainExport) {
  ScanGameWith(120);
  program.FileFormat = GraphicFileFormat::kPng;
  const fs::path reference = WriteReference();
  const auto zip = PrepareZipExport(program);
  ASSERT_TRUE(zip);
  NoObserver none;
  ASSERT_TRUE(RunSaveAll(program, none, *zip));

  const auto entries = testing::ReadZipEntries(Archive());
  ASSERT_TRUE(entries);
  // 120 graphics, the read-me and graphics.json.
  ASSERT_EQ(entries->size(), 122u);
  for (const auto& [name, bytes] : *entries) {
    if (name == kZipReadMeName) continue;
    if (name != kGraphicsJsonName) {
      EXPECT_EQ(fs::path(name).extension(), ".png") << name;
    }
    // graphics.json is compared too: this run completes, so it lists the same files as the
    // reference export.
    EXPECT_EQ(bytes, ReadBytes(reference / name)) << name;
  }
  const std::string read_me(entries->at(kZipReadMeName).begin(), entries->at(kZipReadMeName).end());
  EXPECT_NE(read_me.find("\r\nFormat : PNG\r\n"), std::string::npos);
}

// The compression method of each entry, from the archive's central directory.
std::map<std::string, uint16_t> EntryMethods(const fs::path& archive) {
  const std::vector<uint8_t> bytes = ReadBytes(archive);
  // Little-endian: bytes 08 00 give 8.
  const auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
  constexpr size_t kMethodOffset = 10;
  constexpr size_t kNameLengthOffset = 28;
  constexpr size_t kFixedPart = 46;
  std::map<std::string, uint16_t> methods;
  // The bound keeps reads of the fixed fields inside the file. A name running past the end stops
  // the scan.
  for (size_t at = 0; at + kFixedPart <= bytes.size(); ++at) {
    if (bytes[at] != 'P' || bytes[at + 1] != 'K' || bytes[at + 2] != 1 || bytes[at + 3] != 2) continue;
    const size_t length = u16(at + kNameLengthOffset);
    if (at + kFixedPart + length > bytes.size()) break;
    const auto* name = reinterpret_cast<const char*>(bytes.data() + at + kFixedPart);
    methods[std::string(name, length)] = u16(at + kMethodOffset);
  }
  return methods;
}

TEST_F(ZipExportTest, PngEntriesAreStoredAsTheyAreAndBmpEntriesDeflated) {
  // A PNG file is deflated already: deflating it again would cost time and
  // not make it smaller.
  constexpr uint16_t kStored = 0;
  constexpr uint16_t kDeflated = 8;
  ScanGameWith(30);
  // Both formats use one scan. `WriteReference` rewrites the reference folder in the current
  // format, and the archive is removed at the end of each pass so the next one finds no archive
  // under the name.
  for (const auto format : {GraphicFileFormat::kPng, GraphicFileFormat::kBmp}) {
    program.FileFormat = format;
    const fs::path reference = WriteReference();
    const auto zip = PrepareZipExport(program);
    ASSERT_TRUE(zip);
    NoObserver none;
    ASSERT_TRUE(RunSaveAll(program, none, *zip));
    const auto methods = EntryMethods(Archive());
    // 30 graphics, the read-me and graphics.json.
    ASSERT_EQ(methods.size(), 32u);
    const auto entries = testing::ReadZipEntries(Archive());
    ASSERT_TRUE(entries);
    for (const auto& [name, method] : methods) {
      if (name == kZipReadMeName || name == kGraphicsJsonName) continue;
      EXPECT_EQ(method, format == GraphicFileFormat::kPng ? kStored : kDeflated) << name;
      EXPECT_EQ(entries->at(name), ReadBytes(reference / name)) << name;
    }
    fs::remove(Archive());
  }
}

// The plain export fills out/ first. The zip run into the same folder must leave each of those
// files with its bytes and its write time.
TEST_F(ZipExportTest, AZipRunIntoAFolderOfAnEarlierExportChangesNoneOfItsFiles) {
  ScanGameWith(120);
  program.SavePath = dir.Slashed() + "out/";
  program.ZipName = "KaM Graphics.zip";
  NoObserver none;
  ASSERT_TRUE(RunSaveAll(program, none));
  struct Seen {
    std::vector<uint8_t> Bytes;
    fs::file_time_type Time;
  };
  std::map<std::string, Seen> before;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "out")) {
    before[entry.path().filename().string()] = {ReadBytes(entry.path()), entry.last_write_time()};
  }
  ASSERT_EQ(before.size(), 121u);  // and graphics.json

  program.viewer.CurrentPalette = 4;  // other brightness: other bytes, were they written
  const auto zip = PrepareZipExport(program);
  ASSERT_TRUE(zip);
  ASSERT_TRUE(RunSaveAll(program, none, *zip));
  // 120 graphics, the read-me and graphics.json.
  EXPECT_EQ(testing::CountZipEntries(Archive()), 122);
  for (const auto& entry : fs::directory_iterator(dir.Path() / "out")) {
    const std::string name = entry.path().filename().string();
    if (name == "KaM Graphics.zip") continue;
    // Every file in the folder apart from the archive was there before the zip run.
    ASSERT_EQ(before.count(name), 1u) << name;
    EXPECT_EQ(ReadBytes(entry.path()), before[name].Bytes) << name;
    EXPECT_EQ(entry.last_write_time(), before[name].Time) << name;
  }
  EXPECT_EQ(FilesIn(dir.Path() / "out").size(), 122u);  // the graphics, graphics.json and the archive
}

// After a zip run with Auto Save on, a redraw must not write the last graphic as a loose file next
// to the archive.
TEST_F(ZipExportTest, AutoSaveWritesNothingWhenTheWindowRedrawsAfterTheRun) {
  ScanGameWith(20);
  program.SavePath = dir.Slashed() + "out/";
  program.ZipName = "KaM Graphics.zip";
  program.viewer.AutoSave = true;
  const auto zip = PrepareZipExport(program);
  ASSERT_TRUE(zip);
  NoObserver none;
  ASSERT_TRUE(RunSaveAll(program, none, *zip));
  // The window redraws as the progress dialog closes (a resize, a scroll
  // bar): nothing is shown any more, so Auto Save has nothing to write.
  DisplayAndAutoSave(program, true);
  // The run leaves no graphic shown, which is why Auto Save finds nothing to save.
  EXPECT_FALSE(program.viewer.CurrentGraphic.Exists);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"KaM Graphics.zip"});
}

// A run that does not complete (a batch fails: the disk fills during the
// second one; or the user cancels) never exchanges an archive that stood
// under the name for part of a new one: that one stays byte for byte, the
// temporary file goes, and the message says it was kept. Only where no
// archive stood does the archive of the earlier batches take the name.
TEST_F(ZipExportTest, ARunThatDoesNotCompleteReplacesNoArchiveThatStoodBefore) {
  // Marks the cases where the old bytes must survive, instead of a count of entries.
  constexpr int kOldArchive = -1;
  struct Case {
    const char* name;
    bool archive_before;
    bool disk_fills;  // else Cancel after 130 graphics
    const char* message;
    MessageStyle style;
    int entries;  // in the archive under the name afterwards, or kOldArchive
  };
  // When a batch fails and an old archive stood, both messages are joined by CRLF. Where none
  // stood, the archive of the first batch takes the name with 101 entries.
  const Case cases[] = {
      {"a failed batch, no archive before", false, true, "L93", kStyleCritical, 101},
      {"a failed batch, an archive before", true, true, "L93\r\nL134", kStyleCritical, kOldArchive},
      {"cancelled, an archive before", true, false, "L134", kStyleInformation, kOldArchive},
  };
  // 250 graphics give two full batches; the file limit set at graphic 150 falls inside the second
  // one.
  ScanGameWith(250);
  WriteReference();
  // Gives the kept-archive message a known text to match.
  program.LangText[kSlotOldArchiveKept] = "L134";
  // These bytes only need to come back unchanged; no reader ever parses them.
  const std::vector<uint8_t> old_archive = {'P', 'K', 5, 6, 1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir.Path() / "out";
    fs::remove_all(out);
    fs::create_directories(out);
    if (c.archive_before) dir.Write("out/KaM Graphics.zip", old_archive);
    // Where an archive stands, `PrepareZipExport` asks whether to replace it; Yes lets the run
    // start.
    host.NextAnswer = MessageResult::kYes;
    // The child alone gets the file size limit and the ignored signal, so the parent is
    // unaffected. The child reports through its exit code, and the parent then checks the folder.
    const pid_t child = fork();
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      host.Messages.clear();
      const auto zip = PrepareZipExport(program);
      if (!zip) _exit(10);
      host.Messages.clear();  // the question whether to replace
      WatchingObserver observer(Archive());
      if (c.disk_fills) {
        // At graphic 150 the soft file size limit becomes the temporary file's size plus 16384
        // bytes, so writing the second batch exceeds it. With SIGXFSZ ignored, the write fails
        // with an error instead of killing the process.
        observer.AfterGraphic = [&](int graphic) {
          if (graphic != 150) return;
          const auto temporary = testing::TemporaryArchive(Archive());
          if (!temporary) _exit(11);
          // Soft limit first, hard limit second; only the soft one is lowered.
          const rlimit limit{fs::file_size(*temporary) + 16384, RLIM_INFINITY};
          ::setrlimit(RLIMIT_FSIZE, &limit);
        };
      } else {
        // 130 falls inside the second batch, after the first one is complete.
        observer.CancelAfter = 130;
      }
      const bool completed = RunSaveAll(program, observer, *zip);
      // Exactly one message with the case's text and style. A disk-full run must also report
      // exactly one error, from the batch code source; a cancelled run reports none.
      const bool told = host.Messages.size() == 1 && host.Messages[0].Text == c.message &&
                        host.Messages[0].Style == c.style &&
                        host.Errors.size() == (c.disk_fills ? 1u : 0u) &&
                        (!c.disk_fills || host.Errors[0].CodeSource == std::string(kAddZipBatchCodeSource));
      // 10: preparing failed; 11: no temporary file; 12: the run completed; 13: messages or errors
      // did not match; 14: batches left behind; 0: all held.
      _exit(completed ? 12 : !told ? 13 : zip->BatchCount() != 0 ? 14 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False when the child was ended by a signal instead of exiting.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Only the name remains, so the temporary file was removed.
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"KaM Graphics.zip"});
    if (c.entries == kOldArchive) {
      EXPECT_EQ(ReadBytes(Archive()), old_archive);
    } else {
      EXPECT_TRUE(testing::UnzipTestPasses(Archive()));
      EXPECT_EQ(testing::CountZipEntries(Archive()), c.entries);
    }
  }
}

// No leaves the old file and returns no export. Yes keeps the old bytes under the name for the
// whole run, and only the complete new archive replaces them.
TEST_F(ZipExportTest, AnExistingArchiveIsReplacedOnlyAfterYesAndOnlyByTheCompleteNewOne) {
  ScanGameWith(30);
  program.SavePath = dir.Slashed() + "out/";
  program.ZipName = "old.zip";
  program.LangText[41] = "Replace?";
  const fs::path old = dir.Write("out/old.zip", {1, 2, 3});

  host.NextAnswer = MessageResult::kNo;
  EXPECT_FALSE(PrepareZipExport(program));
  ASSERT_EQ(host.Messages.size(), 1u);
  // The question is the full path of the file, CRLF, then slot 41.
  EXPECT_EQ(host.Messages[0].Text, program.SavePath + "old.zip\r\nReplace?");
  EXPECT_EQ(host.Messages[0].Style, kStyleExclamationYesNo);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"old.zip"});
  EXPECT_EQ(ReadBytes(old), (std::vector<uint8_t>{1, 2, 3}));

  host.NextAnswer = MessageResult::kYes;
  const auto zip = PrepareZipExport(program);
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->BatchCount(), 0);
  // The observer watches old.zip, so `ChosenName` shows what stood under that name after each
  // graphic.
  WatchingObserver observer(old);
  EXPECT_TRUE(RunSaveAll(program, observer, *zip));
  // The old archive stood under its name the whole run.
  for (const auto& chosen : observer.ChosenName) EXPECT_EQ(chosen, (std::vector<uint8_t>{1, 2, 3}));
  const auto entries = testing::ReadZipEntries(old);
  ASSERT_TRUE(entries);
  // 30 graphics, the read-me and graphics.json.
  EXPECT_EQ(entries->size(), 32u);
  EXPECT_EQ(entries->count(kZipReadMeName), 1u);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"old.zip"});
}

// A save path whose parent is missing fails at `PrepareZipExport`, with a critical slot 42 message
// and a start error, and creates no folder.
TEST_F(ZipExportTest, AnArchiveThatCannotBeMadeIsReportedAndLeavesNothing) {
  ScanGameWith(10);
  program.SavePath = dir.Slashed() + "missing/out/";
  program.ZipName = "KaM Graphics.zip";
  EXPECT_FALSE(PrepareZipExport(program));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, program.LangText[42]);
  EXPECT_EQ(host.Messages[0].Style, kStyleCritical);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, std::string(kStartZipArchiveCodeSource));
  EXPECT_FALSE(fs::exists(dir.Path() / "missing"));

  // A folder where the archive should go: the run goes through, and its
  // end reports that the archive could not take the name.
  host.Messages.clear();
  host.Errors.clear();
  program.SavePath = dir.Slashed() + "out/";
  // Writes a file inside a folder that bears the archive's name, so the finished archive cannot
  // take that name.
  dir.Write("out/KaM Graphics.zip/in the way");
  const auto zip = PrepareZipExport(program);
  ASSERT_TRUE(zip);
  NoObserver none;
  // Preparing and every batch succeed; only the final step fails, so the run returns false.
  EXPECT_FALSE(RunSaveAll(program, none, *zip));
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, std::string(kFinishZipArchiveCodeSource));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, program.LangText[93]);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"KaM Graphics.zip"});
  // The folder in the way and its content are left as they were, and no temporary file remains.
  EXPECT_EQ(FilesIn(dir.Path() / "out" / "KaM Graphics.zip"), std::vector<std::string>{"in the way"});
}

}  // namespace
}  // namespace pixtrove
