// Storage that fails under the program: a read-only game folder, a save
// folder that fills up, game files that vanish after the scan, and a program
// folder the settings cannot be written into.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/app/save_commands.h"
#include "core/app/program.h"
#include "core/base/settings.h"
#include "core/export/bmp_writer.h"
#include "core/export/file_sink.h"
#include "core/export/save_all.h"
#include "core/export/zip_archive.h"
#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"
#include "core/scan/graphic_tree.h"
#include "core/app/scan_command.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

class QuietObserver : public SaveAllObserver {
 public:
  void Progress(int32_t node, int32_t, const std::string&) override { Nodes.push_back(node); }
  bool CancelPressed() override { return false; }
  std::vector<int32_t> Nodes;
};

void PrepareProgram(Program& program, const fs::path& game) {
  FillCatalog(program.catalog);
  program.GamePath = game.string() + "/";
  program.GameVersion = "TSK";
  for (int slot = 54; slot <= 64; ++slot) program.LangText[slot] = "L" + std::to_string(slot);
}

// Every file and folder below root, with the bytes of each file.
std::map<std::string, std::optional<std::vector<uint8_t>>> Snapshot(const fs::path& root) {
  std::map<std::string, std::optional<std::vector<uint8_t>>> all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    if (entry.is_regular_file()) {
      all[relative] = testing::ReadBytes(entry.path());
    } else {
      all[relative] = std::nullopt;
    }
  }
  return all;
}

void MakeReadOnly(const fs::path& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
  }
  fs::permissions(root, fs::perms(0555));
}

int32_t NodeOf(const Program& program, const std::string& key) {
  for (const TreeNode& node : program.game.Tree) {
    if (node.Key == key) return node.Index;
  }
  return 0;
}

TEST(FailingStorage, ReadOnlyGameFolderIsScannedShownAndExportedUnchanged) {
  testing::TempFolder dir;
  const fs::path game = dir.Path() / "game";
  samplegame::SampleOptions options;
  options.profile = samplegame::Profile::kSmall;
  samplegame::GenerateSampleGame(game, options);
  const fs::path save = dir.Path() / "save";
  fs::create_directories(save);
  fs::permissions(save, fs::perms(0777));
  fs::permissions(dir.Path(), fs::perms(0755));
  MakeReadOnly(game);
  const auto before = Snapshot(game);

  // As an ordinary user, so the folder's permissions hold even for root.
  const int result = testing::RunUnprivileged([&] {
    testing::TestHost host;
    Program program(host, save, save / "Pixtrove.ini");
    PrepareProgram(program, game);
    ScanGame(program);
    if (program.CancelRequested || !host.Errors.empty() || !BrightnessPalettesLoaded(program)) return 1;
    const auto nodes = static_cast<int32_t>(program.game.Tree.size());
    if (nodes < 50) return 2;  // the sample game has every kind of graphic
    for (int32_t node = 6; node <= nodes; ++node) {
      NodeClick(ViewOf(program), node);
      if (!program.viewer.CurrentGraphic.Exists) return 3;
    }
    if (!host.Errors.empty()) return 4;
    program.SavePath = save.string() + "/";
    QuietObserver observer;
    if (!RunSaveAll(program, observer) || !host.Errors.empty()) return 5;
    if (std::distance(fs::directory_iterator(save), {}) != nodes - 5 + 1) return 6;  // and graphics.json

    // And once more into a ZIP archive of its own folder.
    program.SavePath = (save / "zip").string() + "/";
    program.ZipName = "KaM Graphics.zip";
    const auto zip = PrepareZipExport(program);
    if (!zip) return 7;
    QuietObserver zip_observer;
    if (!RunSaveAll(program, zip_observer, *zip) || !host.Errors.empty() || !host.Messages.empty()) return 8;
    const fs::path archive = save / "zip" / "KaM Graphics.zip";
    if (testing::CountZipEntries(archive) != nodes - 5 + 2 || !testing::UnzipTestPasses(archive)) return 9;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Snapshot(game) == before) << "the game folder changed";
}

// A small memory-backed file system mounted over a folder for one test, when
// the machine allows it (root, with the right to mount).
class SmallFileSystem {
 public:
  SmallFileSystem(const fs::path& folder, const char* size) : folder_(folder) {
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    error_ = errno;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  int Error() const { return error_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  int error_ = 0;
};

TEST(FailingStorage, FullSaveFolderEndsSaveAllNamingTheFileAndLeavesNoPartFile) {
  testing::TempFolder dir;
  testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
  const fs::path save = dir.Path() / "save";
  fs::create_directories(save);
  // Room for a few of the seven swatch sheets of 322,806 bytes, not for all.
  const SmallFileSystem small(save, "1m");
  if (!small.Mounted()) GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(small.Error());

  testing::TestHost host;
  Program program(host, dir.Path(), dir.Path() / "Pixtrove.ini");
  PrepareProgram(program, dir.Path());
  ScanGame(program);
  ASSERT_EQ(program.game.Tree.size(), 12u);
  program.SavePath = save.string() + "/";
  QuietObserver observer;
  EXPECT_FALSE(RunSaveAll(program, observer));
  EXPECT_FALSE(program.viewer.DisplayBusy);

  // The run stopped at the graphic that did not fit, and said which one.
  ASSERT_FALSE(observer.Nodes.empty());
  const int32_t failed = observer.Nodes.back();
  EXPECT_LT(failed, 12);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
  EXPECT_EQ(host.Errors[0].Number, kErrDiskFull);
  const std::string failed_file = program.game.Tree[static_cast<size_t>(failed) - 1].Text + ".bmp";
  EXPECT_NE(host.Errors[0].Text.find(failed_file), std::string::npos) << host.Errors[0].Text;

  // Every file before it is complete; it and everything after are absent,
  // and no temporary piece of it is left.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(save)) {
    names.push_back(entry.path().filename().string());
    EXPECT_EQ(fs::file_size(entry.path()), 54u + 328u * 984u) << entry.path();
  }
  EXPECT_EQ(names.size(), observer.Nodes.size() - 1);
  EXPECT_GT(names.size(), 0u);
  EXPECT_FALSE(fs::exists(save / failed_file));
}

TEST(FailingStorage, FullSaveFolderEndsAZipRunWithTheEarlierBatchesInAValidArchive) {
  testing::TempFolder dir;
  testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
  const fs::path save = dir.Path() / "save";
  fs::create_directories(save);
  const SmallFileSystem small(save, "1m");
  if (!small.Mounted()) GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(small.Error());

  testing::TestHost host;
  Program program(host, dir.Path(), dir.Path() / "Pixtrove.ini");
  PrepareProgram(program, dir.Path());
  ScanGame(program);
  ASSERT_EQ(program.game.Tree.size(), 12u);
  program.SavePath = save.string() + "/";
  program.ZipName = "KaM Graphics.zip";
  program.LangText[93] = "L93";
  const auto zip = PrepareZipExport(program);  // the read-me is in, as the first batch
  ASSERT_TRUE(zip);
  // Then the disk fills up, before the graphics' batch goes in.
  {
    std::ofstream filler(save / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  QuietObserver observer;
  EXPECT_FALSE(RunSaveAll(program, observer, *zip));
  EXPECT_FALSE(program.viewer.DisplayBusy);
  EXPECT_EQ(zip->BatchCount(), 0);

  EXPECT_EQ(observer.Nodes.size(), 7u);  // every graphic went through; the batch failed after the loop
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, kAddZipBatchCodeSource);
  EXPECT_EQ(host.Errors[0].Number, kErrDiskFull);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "L93");

  // The archive of the batches before the failure, the read-me alone, which
  // a second reader finds sound; nothing else is left.
  const fs::path archive = save / "KaM Graphics.zip";
  const auto entries = testing::ReadZipEntries(archive);
  ASSERT_TRUE(entries.has_value());
  EXPECT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->count(kZipReadMeName), 1u);
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(save)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KaM Graphics.zip", "filler"}));
}

// A game of seven palettes, two archives and a font.
class VanishingFileTest : public ::testing::Test {
 protected:
  VanishingFileTest() : program(host, dir.Path(), dir.Path() / "Pixtrove.ini") {
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    const writers::Sprite sprite{2, 3, 0, 0, {1, 2, 3, 4, 5, 6}};
    dir.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile({sprite, sprite}));
    dir.Write("Data/Gfx/Res/trees.rx", writers::ArchiveFile({sprite}));
    std::vector<std::optional<writers::Glyph>> glyphs(256);
    glyphs[65] = writers::Glyph{2, 2, {1, 1, 1, 1}};
    dir.Write("Data/Gfx/Fonts/adam.fnt", writers::FontFile(glyphs, 0, 0, writers::FontLayout::kSmall));
    PrepareProgram(program, dir.Path());
    ScanGame(program);
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(VanishingFileTest, ArchiveDeletedAfterTheScanIsReportedAndTheNextSpriteShows) {
  ASSERT_TRUE(host.Errors.empty());
  const int32_t gone = NodeOf(program, "I0");
  const int32_t other = NodeOf(program, "I2");  // the sprite of trees.rx
  ASSERT_GT(gone, 0);
  ASSERT_GT(other, 0);
  NodeClick(ViewOf(program), NodeOf(program, "P0"));
  fs::remove(dir.Path() / "Data/Gfx/Res/houses.rx");

  NodeClick(ViewOf(program), gone);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "modImages_ShowImage");
  EXPECT_EQ(host.Errors[0].Number, kErrFileNotFound);
  EXPECT_NE(host.Errors[0].Text.find("houses.rx"), std::string::npos);
  EXPECT_EQ(program.viewer.CurrentGraphic.Kind(), GraphicKind::Palette);  // the graphic on show stays

  NodeClick(ViewOf(program), other);
  EXPECT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(program.viewer.CurrentGraphic.Kind(), GraphicKind::Image);
  EXPECT_EQ(program.viewer.CurrentGraphic.ItemIndex, 2);
}

// Files as a save-all run writes them, with something done to the game
// folder right after the graphic of one title is handed over.
class ChangingSink final : public GraphicSink {
 public:
  ChangingSink(GraphicSink& files, std::string trigger, std::function<void()> change)
      : files_(files), trigger_(std::move(trigger)), change_(std::move(change)) {}
  bool Take(std::unique_ptr<const Picture> picture, std::string title, Problems& met) override {
    const bool now = title == trigger_;
    const bool taken = files_.Take(std::move(picture), std::move(title), met);
    if (now) change_();
    return taken;
  }
  std::optional<bool> Settle(bool wait, const Checkpoint& checkpoint, Problems& met) override {
    return files_.Settle(wait, checkpoint, met);
  }
  bool Full() const override { return files_.Full(); }
  bool Attach(const std::string& name, std::string content, Problems& met) override {
    return files_.Attach(name, std::move(content), met);
  }
  bool Finish(bool completed, Problems& met) override { return files_.Finish(completed, met); }

 private:
  GraphicSink& files_;
  std::string trigger_;
  std::function<void()> change_;
};

// A save-all run keeps the sprites' archive open from one sprite to the
// next. Whatever happens to the file between two of its sprites is met as
// by a sprite shown on its own: a removed archive is reported, a replaced or
// shortened one is read as it is now.
TEST_F(VanishingFileTest, ArchiveChangedBetweenTwoOfItsSpritesInASaveAllRunIsMetAsItIsNow) {
  const fs::path archive = dir.Path() / "Data/Gfx/Res/houses.rx";
  const writers::Sprite before{2, 3, 0, 0, {1, 2, 3, 4, 5, 6}};
  const writers::Sprite after{2, 3, 0, 0, {9, 8, 7, 6, 5, 4}};
  struct Case {
    const char* name;
    std::function<void()> change;
    std::optional<int32_t> error;       // reported for the second sprite
    std::vector<uint8_t> bottom_row;    // of the second sprite's file otherwise
  };
  const Case cases[] = {
      {"removed", [&] { fs::remove(archive); }, kErrFileNotFound, {}},
      {"replaced by another file",
       [&] {
         dir.Write("Data/Gfx/Res/houses.new", writers::ArchiveFile({after, after}));
         fs::rename(dir.Path() / "Data/Gfx/Res/houses.new", archive);
       },
       std::nullopt,
       {5, 4}},
      {"shortened", [&] { fs::resize_file(archive, fs::file_size(archive) - 3); }, kErrInputPastEnd, {}},
  };
  program.SavePath = dir.Slashed() + "out/";
  const int32_t first = NodeOf(program, "I0");
  const int32_t second = NodeOf(program, "I1");
  const int32_t other = NodeOf(program, "I2");
  ASSERT_GT(first, 0);
  ASSERT_EQ(second, first + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile({before, before}));
    fs::remove_all(dir.Path() / "out");
    host.Errors.clear();
    // The change comes as the first sprite is handed over, before the
    // second is rendered.
    FileSink files(program.SavePath, GraphicFileFormat::kBmp);
    const std::string trigger = SaveFileTitle(program.game.Tree, first, GraphicFileFormat::kBmp);
    ChangingSink sink(files, trigger, c.change);
    QuietObserver observer;
    RunSaveAll(program, observer, sink);

    const auto file_of = [&](int32_t node) {
      return dir.Path() / "out" / SaveFileTitle(program.game.Tree, node, GraphicFileFormat::kBmp);
    };
    EXPECT_TRUE(fs::exists(file_of(first)));
    EXPECT_TRUE(fs::exists(file_of(other)));
    if (c.error) {
      ASSERT_EQ(host.Errors.size(), 1u);
      EXPECT_EQ(host.Errors[0].CodeSource, "modImages_ShowImage");
      EXPECT_EQ(host.Errors[0].Number, *c.error);
      EXPECT_FALSE(fs::exists(file_of(second)));
    } else {
      EXPECT_TRUE(host.Errors.empty());
      // Bottom row first, after the file header, the bitmap header and the
      // colour table.
      const std::vector<uint8_t> bytes = ReadWholeFile(file_of(second));
      ASSERT_GE(bytes.size(), 1080u);
      EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1078, bytes.begin() + 1080), c.bottom_row);
    }
  }
}

// Runs the check in a child process that a watchdog ends should it wait for
// ever; a hang then fails the test instead of stopping the suite. The check's
// result is the child's exit status: 0 for success.
int RunWithWatchdog(const std::function<int()>& check) {
  constexpr unsigned kHangSeconds = 60;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    alarm(kHangSeconds);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(VanishingFileTest, GameFileReplacedByAPipeIsReportedWithoutWaiting) {
  // Opening a pipe for reading waits for a writer that never comes; the
  // graphic must be turned away as a file that cannot be read instead.
  struct Case {
    const char* key;
    const char* file;
  };
  for (const Case& c : {Case{"I0", "Data/Gfx/Res/houses.rx"}, Case{"F0", "Data/Gfx/Fonts/adam.fnt"}}) {
    SCOPED_TRACE(c.file);
    const int32_t node = NodeOf(program, c.key);
    ASSERT_GT(node, 0);
    NodeClick(ViewOf(program), NodeOf(program, "P0"));
    fs::remove(dir.Path() / c.file);
    ASSERT_EQ(::mkfifo((dir.Path() / c.file).c_str(), 0644), 0);
    const int result = RunWithWatchdog([&] {
      NodeClick(ViewOf(program), node);
      if (host.Errors.size() != 1) return 1;
      if (host.Errors[0].Text.find(fs::path(c.file).filename().string()) == std::string::npos) return 2;
      return program.viewer.CurrentGraphic.Kind() == GraphicKind::Palette ? 0 : 3;  // the graphic on show stays
    });
    EXPECT_EQ(result, 0);
  }
}

TEST_F(VanishingFileTest, FontDeletedAfterTheScanIsReportedAndTheNextNodeShows) {
  const int32_t font = NodeOf(program, "F0");
  ASSERT_GT(font, 0);
  fs::remove(dir.Path() / "Data/Gfx/Fonts/adam.fnt");

  NodeClick(ViewOf(program), font);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "frmPixtrove_tvwGraphs_NodeClick");
  EXPECT_NE(host.Errors[0].Text.find("adam.fnt"), std::string::npos);

  NodeClick(ViewOf(program), NodeOf(program, "I0"));
  EXPECT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(program.viewer.CurrentGraphic.Kind(), GraphicKind::Image);
}

TEST(FailingStorage, SettingsOfAnUnwritableProgramFolderGoToTheUserConfiguration) {
  testing::TempFolder dir;
  const fs::path program_folder = dir.Path() / "program";
  const fs::path config = dir.Path() / "config";
  fs::create_directories(program_folder);
  fs::create_directories(config);
  fs::permissions(program_folder, fs::perms(0555));
  fs::permissions(config, fs::perms(0777));
  fs::permissions(dir.Path(), fs::perms(0755));

  const int result = testing::RunUnprivileged([&] {
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    testing::TestHost host;
    Program program(host, program_folder);
    if (program.Settings.File() != config / "Pixtrove" / "Pixtrove.ini") return 1;
    program.Settings.WriteSetting("Delay", "250");
    if (program.Settings.ReadSetting("Delay") != "250") return 3;
    // A second program finds the same file.
    Program again(host, program_folder);
    return again.Settings.ReadSetting("Delay") == "250" ? 0 : 4;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_empty(program_folder));
  EXPECT_TRUE(fs::exists(config / "Pixtrove" / "Pixtrove.ini"));
}

}  // namespace
}  // namespace pixtrove
