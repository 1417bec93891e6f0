#include "export/zip_archive.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/errors.h"
#include "app/messages.h"
#include "app/program.h"
#include "export/bmp_writer.h"
#include "export/save_all.h"
#include "export/zip_readme.h"
#include "sample_game/writers/game_writers.h"
#include "scan/scan_game.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

constexpr int kPaletteGraphics = 7;  // Pal0..Pal5 and Setup

// After each graphic: what the save folder and the archive hold, so the
// tests see each batch arrive without a hook in the program.
class WatchingObserver : public SaveAllObserver {
 public:
  WatchingObserver(fs::path folder, fs::path archive) : folder_(std::move(folder)), archive_(std::move(archive)) {}
  void Progress(int32_t, int32_t, const std::string&) override {
    ++Graphics;
    ArchiveEntries.push_back(testing::CountZipEntries(archive_));
    ArchiveBytes = ReadBytes(archive_);
    if (AfterGraphic) AfterGraphic(Graphics);
  }
  void ProcessEvents() override {}
  bool CancelPressed() override { return CancelAfter > 0 && Graphics >= CancelAfter; }

  // The graphic counts after which the archive had grown: the batches.
  std::vector<int> BatchPoints() const {
    std::vector<int> points;
    for (size_t i = 1; i < ArchiveEntries.size(); ++i) {
      if (ArchiveEntries[i] != ArchiveEntries[i - 1]) points.push_back(static_cast<int>(i) + 1);
    }
    return points;
  }

  int Graphics = 0;
  int CancelAfter = 0;
  std::vector<long> ArchiveEntries;  // after graphic 1, 2, ...
  std::vector<uint8_t> ArchiveBytes;  // as the last graphic left it
  std::function<void(int)> AfterGraphic;

 private:
  fs::path folder_;
  fs::path archive_;
};

class NoObserver : public SaveAllObserver {
 public:
  void Progress(int32_t, int32_t, const std::string&) override {}
  void ProcessEvents() override {}
  bool CancelPressed() override { return false; }
};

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
  ZipExportTest() : program(host, dir.Path()) { FillCatalog(program.catalog); }

  void ScanGameWith(int graphics) {
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kNone);
    writers::Colours colours{};
    for (int i = 0; i < 768; ++i) colours[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7);
    for (const char* name : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"}) {
      dir.Write(std::string("Data/Gfx/") + name, writers::PaletteFile(colours));
    }
    std::vector<std::optional<writers::Sprite>> sprites;
    for (int i = 0; i < graphics - kPaletteGraphics; ++i) {
      writers::Sprite sprite{static_cast<int16_t>(3 + i % 5), 2, 0, 0, {}};
      for (int p = 0; p < sprite.Width * sprite.Height; ++p) sprite.Pixels.push_back(static_cast<uint8_t>(i + p));
      sprites.push_back(sprite);
    }
    dir.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile(sprites));
    program.GamePath = dir.Slashed();
    program.GameVersion = "TPR";
    for (int slot = 0; slot < 133; ++slot) program.LangText[static_cast<size_t>(slot)] = "L" + std::to_string(slot);
    ScanGame(program);
    ASSERT_EQ(program.game.Tree.size(), static_cast<size_t>(5 + graphics));
  }

  // The same graphics written as plain BMP files, to compare the entries with.
  fs::path WriteReference() {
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

TEST(ZipReadMe, HasItsEightLines) {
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
            "\r\n"
            "Zip-Archive created : 31.01.2025 14:05:09");
  EXPECT_FALSE(GeneralDateTime(0).empty());
}

struct RunCase {
  const char* name;
  int graphics;
  int cancel_after;               // 0: runs to the end
  std::vector<int> batch_points;  // graphics after which the archive grew during the run
  int archived;                   // graphics in the archive at the end
  bool final_batch;               // the archive grew after the loop
};

TEST_F(ZipExportTest, RunsPutEveryGraphicIntoTheArchiveInBatches) {
  const RunCase cases[] = {
      {"250 graphics", 250, 0, {100, 200}, 250, true},
      {"exactly 100", 100, 0, {100}, 100, false},
      {"cancelled after 130", 150, 130, {100}, 130, true},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.Path());
    fs::create_directories(dir.Path());
    program.game = {};
    ScanGameWith(c.graphics);
    const fs::path reference = WriteReference();

    ASSERT_TRUE(PrepareZipExport(program));
    EXPECT_TRUE(program.viewer.ZipRunning);
    WatchingObserver observer(dir.Path() / "out", Archive());
    observer.CancelAfter = c.cancel_after;
    EXPECT_EQ(RunSaveAll(program, observer), c.cancel_after == 0);

    EXPECT_EQ(observer.BatchPoints(), c.batch_points);
    EXPECT_EQ(ReadBytes(Archive()) != observer.ArchiveBytes, c.final_batch);
    EXPECT_FALSE(program.viewer.ZipRunning);
    EXPECT_FALSE(program.viewer.SaveAllRunning);
    EXPECT_EQ(program.viewer.ZipBatchCount, 0);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Errors.empty());
    // No BMP file, no read-me, nothing half-written: only the archive.
    EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"KaM Graphics.zip"});

    EXPECT_TRUE(testing::UnzipTestPasses(Archive()));
    const auto entries = testing::ReadZipEntries(Archive());
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), static_cast<size_t>(c.archived) + 1);
    for (const auto& [name, bytes] : *entries) {
      if (name == kZipReadMeName) continue;
      EXPECT_EQ(bytes, ReadBytes(reference / name)) << name;
    }
    const std::string read_me(entries->at(kZipReadMeName).begin(), entries->at(kZipReadMeName).end());
    EXPECT_NE(read_me.find("\r\nGame : TPR\r\nPath : " + dir.Slashed() + "\r\n\r\nZip-Archive created : "),
              std::string::npos);
  }
}

TEST_F(ZipExportTest, AFailedBatchLeavesTheArchiveAsTheEarlierBatchesMadeIt) {
  ScanGameWith(250);
  WriteReference();
  ASSERT_TRUE(PrepareZipExport(program));
  WatchingObserver observer(dir.Path() / "out", Archive());
  std::vector<uint8_t> after_first_batch;
  observer.AfterGraphic = [&](int graphic) {
    if (graphic == 100) after_first_batch = observer.ArchiveBytes;
    // A file of the second batch vanishes: the batch fails at its 20th file,
    // after minizip has written 19 entries over the old directory.
    if (graphic == 150) fs::remove(dir.Path() / "out" / (program.game.Tree[5 + 119].Text + ".bmp"));
  };
  EXPECT_FALSE(RunSaveAll(program, observer));

  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "L93");
  EXPECT_EQ(host.Messages[0].Style, kStyleCritical);
  EXPECT_EQ(observer.Graphics, 199);  // the run stopped at the 200th graphic
  EXPECT_FALSE(program.viewer.ZipRunning);
  EXPECT_FALSE(program.viewer.SaveAllRunning);
  EXPECT_EQ(ReadBytes(Archive()), after_first_batch);
  EXPECT_TRUE(testing::UnzipTestPasses(Archive()));
  EXPECT_EQ(testing::CountZipEntries(Archive()), 101);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"KaM Graphics.zip"});
}

TEST_F(ZipExportTest, AFailedWriteEndsTheRunAsCancelDoesAndArchivesWhatWasWritten) {
  ScanGameWith(150);
  program.game.Tree[5 + 129].Text = std::string(300, 's');  // a name the file system refuses
  program.SavePath = dir.Slashed() + "out/";
  program.ZipName = "KaM Graphics.zip";
  ASSERT_TRUE(PrepareZipExport(program));
  WatchingObserver observer(dir.Path() / "out", Archive());
  EXPECT_FALSE(RunSaveAll(program, observer));

  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(observer.Graphics, 130);
  EXPECT_EQ(testing::CountZipEntries(Archive()), 1 + 129);
  EXPECT_TRUE(testing::UnzipTestPasses(Archive()));
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"KaM Graphics.zip"});
}

TEST_F(ZipExportTest, AnExistingArchiveIsReplacedOnlyAfterYes) {
  program.SavePath = dir.Slashed() + "out/";
  program.ZipName = "old.zip";
  program.LangText[41] = "Replace?";
  const fs::path old = dir.Write("out/old.zip", {1, 2, 3});

  host.NextAnswer = kResultNo;
  EXPECT_FALSE(PrepareZipExport(program));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, program.SavePath + "old.zip\r\nReplace?");
  EXPECT_EQ(host.Messages[0].Style, 52);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"old.zip"});
  EXPECT_EQ(ReadBytes(old), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(program.viewer.ZipRunning);

  host.NextAnswer = kResultYes;
  program.viewer.ZipBatchCount = 7;
  EXPECT_TRUE(PrepareZipExport(program));
  EXPECT_TRUE(program.viewer.ZipRunning);
  EXPECT_EQ(program.viewer.ZipBatchCount, 0);
  const auto entries = testing::ReadZipEntries(old);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->count(kZipReadMeName), 1u);
  EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"old.zip"});
}

TEST_F(ZipExportTest, AnArchiveThatCannotBeCreatedIsReportedAndLeavesNothing) {
  struct Case {
    const char* name;
    std::string save_path;
    int errors;  // error reports naming the file, before message 42
  };
  dir.Write("out/KaM Graphics.zip/in the way");  // a folder where the archive should go
  const Case cases[] = {
      {"save folder cannot be made", dir.Slashed() + "missing/out/", 1},
      {"archive cannot be written", dir.Slashed() + "out/", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Messages.clear();
    host.Errors.clear();
    program.SavePath = c.save_path;
    program.ZipName = "KaM Graphics.zip";
    program.viewer.SaveAllRunning = true;
    EXPECT_FALSE(PrepareZipExport(program));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, program.LangText[42]);
    EXPECT_EQ(host.Messages[0].Style, kStyleCritical);
    EXPECT_EQ(host.Errors.size(), static_cast<size_t>(c.errors));
    EXPECT_FALSE(program.viewer.ZipRunning);
    EXPECT_FALSE(program.viewer.SaveAllRunning);
    EXPECT_FALSE(fs::exists(c.save_path + kZipReadMeName));
  }
}

// ZipFiles on its own: whatever goes wrong, the archive keeps its old bytes
// and the files stay on disk for the caller to deal with.
TEST(ZipFiles, AFailureLeavesTheArchiveExactlyAsItWas) {
  testing::TempFolder dir;
  const std::string archive = (dir.Path() / "a.zip").string();
  ZipFileTable first;
  first[0] = dir.WriteText("first.txt", "first").string();
  ASSERT_EQ(ZipFiles(1, archive, first, true), 0);
  EXPECT_FALSE(fs::exists(first[0]));
  const std::vector<uint8_t> before = ReadBytes(archive);

  std::mt19937 noise(5);
  std::vector<uint8_t> incompressible(200000);
  for (auto& byte : incompressible) byte = static_cast<uint8_t>(noise());
  ZipFileTable batch;
  for (int i = 0; i < 3; ++i) batch[static_cast<size_t>(i)] = dir.Write("b" + std::to_string(i) + ".bin", incompressible).string();

  struct Case {
    const char* name;
    std::function<int32_t()> run;
  };
  const Case cases[] = {
      {"a file of the batch is missing",
       [&] {
         ZipFileTable missing = batch;
         missing[1] = (dir.Path() / "gone.bin").string();
         return ZipFiles(3, archive, missing, false);
       }},
      {"the disk is full",
       [&] {
         // The archive may grow by less than one file: the second entry
         // fails in the middle of its data.
         const pid_t child = fork();
         if (child == 0) {
           ::signal(SIGXFSZ, SIG_IGN);
           const rlimit limit{before.size() + 300000, before.size() + 300000};
           ::setrlimit(RLIMIT_FSIZE, &limit);
           _exit(ZipFiles(3, archive, batch, false) != 0 ? 1 : 0);
         }
         int status = 0;
         ::waitpid(child, &status, 0);
         return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.run(), 0);
    EXPECT_EQ(ReadBytes(archive), before);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(batch[static_cast<size_t>(i)]));
  }

  // Not an archive, or no archive at all: a batch refuses to write.
  const std::string damaged = dir.WriteText("damaged.zip", "no archive here").string();
  EXPECT_NE(ZipFiles(3, damaged, batch, false), 0);
  EXPECT_EQ(testing::ReadBytes(damaged).size(), 15u);
  EXPECT_NE(ZipFiles(3, (dir.Path() / "none.zip").string(), batch, false), 0);
  EXPECT_FALSE(fs::exists(dir.Path() / "none.zip"));

  // And the same batch afterwards goes in whole.
  EXPECT_EQ(ZipFiles(3, archive, batch, false), 0);
  EXPECT_EQ(testing::CountZipEntries(archive), 4);
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
}

}  // namespace
}  // namespace pixtrove
