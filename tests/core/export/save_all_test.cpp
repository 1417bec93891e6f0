#include "core/export/save_all.h"
#include "core/app/save_commands.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "core/base/file_io.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphic_file.h"
#include "core/export/graphics_metadata.h"
#include "sample_game/writers/game_writers.h"
#include "core/app/scan_command.h"
#include "core/export/zip_archive.h"
#include "support/game_folder_builder.h"
#include "support/memory_cap.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

class RecordingObserver : public SaveAllObserver {
 public:
  void Progress(int32_t node, int32_t count, const std::string& text) override {
    Nodes.push_back(node);
    Count = count;
    Texts.push_back(text);
  }
  bool CancelPressed() override { return CancelAfter > 0 && static_cast<int>(Nodes.size()) >= CancelAfter; }

  std::vector<int32_t> Nodes;
  std::vector<std::string> Texts;
  int32_t Count = 0;
  int CancelAfter = 0;
};

class SaveAllTest : public ::testing::Test {
 protected:
  SaveAllTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    program.GamePath = dir.Slashed();
    for (int slot = 54; slot <= 64; ++slot) program.LangText[slot] = "L" + std::to_string(slot);
    ScanGame(program);
    program.SavePath = dir.Slashed() + "out/";
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(SaveAllTest, WritesEveryGraphicUnderItsNodeText) {
  RecordingObserver observer;
  EXPECT_TRUE(RunSaveAll(program, observer));
  EXPECT_FALSE(program.viewer.DisplayBusy);
  EXPECT_TRUE(host.Draws.empty());  // nothing is drawn during the run
  EXPECT_EQ(observer.Nodes, (std::vector<int32_t>{6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(observer.Count, 12);
  EXPECT_EQ(observer.Texts.front(), "50 %");   // 6 / 12
  EXPECT_EQ(observer.Texts[3], "75 %");        // 9 / 12
  EXPECT_EQ(observer.Texts.back(), "100 %");
  for (const char* name : {"L58 01.bmp", "L58 06.bmp", "L59 01.bmp"}) {
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "out" / name), 54u + 328u * 984u) << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 7 + 1);  // and graphics.json
}

TEST_F(SaveAllTest, ASelectionSavesOnlyItsGraphicsCountedFromOne) {
  SaveContext context = SavingContext(program);
  context.Selection = {7, 9, 12};
  RecordingObserver observer;
  Problems met;
  EXPECT_EQ(RunSaveAll(context, observer, met), RunEnd::kDone);
  EXPECT_TRUE(met.Empty());
  EXPECT_EQ(observer.Nodes, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(observer.Count, 3);
  EXPECT_EQ(observer.Texts, (std::vector<std::string>{"33 %", "67 %", "100 %"}));
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "out")) {
    files.insert(entry.path().filename().string());
  }
  const std::set<std::string> expected = {SaveFileTitle(program.game.Tree, 7, context.FileFormat),
                                          SaveFileTitle(program.game.Tree, 9, context.FileFormat),
                                          SaveFileTitle(program.game.Tree, 12, context.FileFormat),
                                          std::string(kGraphicsJsonName)};
  EXPECT_EQ(files, expected);
  const std::vector<uint8_t> bytes = testing::ReadBytes(dir.Path() / "out" / std::string(kGraphicsJsonName));
  const std::string json(bytes.begin(), bytes.end());
  for (const int32_t node : context.Selection) {
    EXPECT_NE(json.find(SaveFileTitle(program.game.Tree, node, context.FileFormat)), std::string::npos) << node;
  }
  EXPECT_EQ(json.find(SaveFileTitle(program.game.Tree, 8, context.FileFormat)), std::string::npos);
}

TEST_F(SaveAllTest, WithPngChosenEveryGraphicIsAPngFileUnderItsNodeText) {
  program.FileFormat = GraphicFileFormat::kPng;
  RecordingObserver observer;
  EXPECT_TRUE(RunSaveAll(program, observer));
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "out")) {
    if (entry.path().filename() == kGraphicsJsonName) continue;
    ++files;
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    const auto bytes = testing::ReadBytes(entry.path());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin())) << entry.path();
  }
  EXPECT_EQ(files, 7u);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out" / "L58 01.png"));
}

TEST_F(SaveAllTest, CancelStopsAfterTheGraphicUnderWay) {
  RecordingObserver observer;
  observer.CancelAfter = 2;
  EXPECT_FALSE(RunSaveAll(program, observer));
  EXPECT_EQ(observer.Nodes.size(), 2u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 2 + 1);  // and graphics.json of the two
}

TEST_F(SaveAllTest, AFailedWriteIsReportedOnceAndEndsTheRun) {
  program.SavePath = dir.Slashed() + "missing/out/";
  RecordingObserver observer;
  EXPECT_FALSE(RunSaveAll(program, observer));
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
  EXPECT_NE(host.Errors[0].Text.find("missing/out"), std::string::npos);
  EXPECT_EQ(observer.Nodes.size(), 1u);
  EXPECT_FALSE(program.viewer.DisplayBusy);
}

// Every file below folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
  }
  return files;
}

TEST_F(SaveAllTest, LanguageTextsThatLookLikePathsStayFileNamesInsideTheSaveFolder) {
  // The tree's labels come from the language file, and the labels become
  // file names: separators (Windows' backslash too, so that an export made
  // here unpacks there), NUL and "." or ".." must not lead anywhere else.
  program.LangText[58] = "..\\../escape/Pal";
  program.LangText[59] = std::string("..\0/", 4);
  ScanGame(program);
  program.SavePath = dir.Slashed() + "out/";
  const std::set<std::string> before = FilesBelow(dir.Path());

  RecordingObserver observer;
  EXPECT_TRUE(RunSaveAll(program, observer));
  std::set<std::string> written;
  for (const std::string& file : FilesBelow(dir.Path())) {
    if (!before.contains(file)) written.insert(file);
  }
  EXPECT_EQ(written, (std::set<std::string>{"out/graphics.json", "out/.._.._escape_Pal 01.bmp", "out/.._.._escape_Pal 02.bmp",
                                            "out/.._.._escape_Pal 03.bmp", "out/.._.._escape_Pal 04.bmp",
                                            "out/.._.._escape_Pal 05.bmp", "out/.._.._escape_Pal 06.bmp",
                                            "out/..__ 01.bmp"}));
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escape"));
}

TEST_F(SaveAllTest, ARunRemovesTheTemporaryCopiesAKilledRunLeftBehind) {
  // A writer killed between naming its temporary copy and renaming it over
  // the earlier file leaves ".<name>.part-" and eight letters or digits; a
  // killed ZIP run leaves its whole temporary archive so. Any run into the
  // folder removes them, whatever they were for.
  const std::vector<std::filesystem::path> leftovers = {
      dir.WriteText("out/.L58 01.bmp.part-k3x9q0za", "half a bitmap"),
      dir.WriteText("out/.Somebody else's.bmp.part-00000000", ""),
      dir.WriteText("out/.KaM Graphics.zip.part-0123zzzz", "most of an archive"),
      dir.WriteText("out/.notes.txt.part-abcdefgh", "a settings file's copy")};
  const auto held = dir.WriteText("out/.L58 02.bmp.part-abcdefgh", "still being written");
  // Files that only resemble the pattern are the user's own.
  const std::vector<std::filesystem::path> kept = {
      dir.WriteText("out/L58 03.bmp.part-abcdefgh", "no leading dot"),
      dir.WriteText("out/.L58 04.bmp.part-abc", "too short a mark"),
      dir.WriteText("out/.L58 05.bmp.part-ABCDEFGH", "capitals are never made"),
      dir.WriteText("out/sub/.L58 06.bmp.part-abcdefgh", "another folder")};

  // A live writer holds its temporary copy locked; that one stays.
  const int writer = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  RecordingObserver observer;
  EXPECT_TRUE(RunSaveAll(program, observer));
  ::close(writer);

  for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(std::filesystem::exists(held));
  for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(host.Errors.empty());
}

TEST_F(SaveAllTest, ReplacingEarlierFilesKeepsTheirPermissionsAndLeavesNoTemporaryCopy) {
  RecordingObserver observer;
  ASSERT_TRUE(RunSaveAll(program, observer));
  const auto earlier = dir.Path() / "out" / "L58 01.bmp";
  std::filesystem::permissions(earlier, std::filesystem::perms(0640));
  ASSERT_TRUE(RunSaveAll(program, observer));
  EXPECT_EQ(std::filesystem::status(earlier).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 7 + 1);
}

// The user presses Cancel before the n-th time the run asks.
class CancellingObserver : public SaveAllObserver {
 public:
  explicit CancellingObserver(int pressed_at) : pressed_at_(pressed_at) {}
  void Progress(int32_t, int32_t, const std::string&) override {}
  bool CancelPressed() override { return ++asked_ >= pressed_at_; }

 private:
  int pressed_at_;
  int asked_ = 0;
};

TEST_F(SaveAllTest, AHugeSpriteIsAbandonedWhereverCancelFindsItsWork) {
  // A sprite large enough that reading it and writing its file each stop at
  // checkpoints: after three pieces, of which the last is a single row.
  constexpr int16_t kWidth = 4096;
  constexpr auto kHeight = static_cast<int16_t>(2 * kBytesBetweenCheckpoints / kWidth + 1);
  const writers::Sprite huge{kWidth, kHeight, 0, 0, std::vector<uint8_t>(size_t{kWidth} * kHeight, 9)};
  dir.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile({huge}));
  ScanGame(program);
  program.SavePath = dir.Slashed() + "out/";
  const int32_t graphics = static_cast<int32_t>(program.game.Tree.size()) - 5;
  ASSERT_EQ(program.game.Tree.back().Key, "I0");
  const std::string huge_file = "out/" + program.game.Tree.back().Text + ".bmp";
  const std::string earlier = "an earlier export of the sprite";

  // The run asks once after each graphic and once at each checkpoint: the
  // sprite's read has two, its file's write two more.
  struct Case {
    const char* when;
    int pressed_at;
    bool sprite_saved;
  };
  for (const Case& c : {Case{"while the sprite is read", graphics, false},
                        Case{"while its file is written", graphics + 2, false},
                        Case{"after its file is written", graphics + 4, true}}) {
    SCOPED_TRACE(c.when);
    dir.WriteText(huge_file, earlier);
    CancellingObserver observer(c.pressed_at);
    EXPECT_EQ(RunSaveAll(program, observer), c.sprite_saved);
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / huge_file),
              c.sprite_saved ? 1078u + size_t{kWidth} * kHeight : earlier.size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), graphics + 1);  // and graphics.json
    EXPECT_TRUE(host.Errors.empty());
  }
}

}  // namespace
}  // namespace pixtrove

namespace pixtrove {
namespace {

// The file a node's graphic is saved as.
std::filesystem::path FileOf(const Program& program, int32_t node) {
  return std::filesystem::path(program.SavePath) /
         (program.game.Tree[static_cast<size_t>(node) - 1].Text + std::string(FileFormatExtension(program.FileFormat)));
}

size_t FilesIn(const std::filesystem::path& folder) {
  // Hidden names included: a temporary copy left behind would count.
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST_F(SaveAllTest, EachGraphicsProgressComesOnceItsFileIsCompleteAndBeforeTheNextFile) {
  // The next graphic is rendered while a file is written, but it is handed
  // over only after that file's progress: the files appear in tree order.
  class CheckingObserver : public RecordingObserver {
   public:
    explicit CheckingObserver(const Program& program) : program_(program) {}
    void Progress(int32_t node, int32_t count, const std::string& text) override {
      RecordingObserver::Progress(node, count, text);
      EXPECT_TRUE(std::filesystem::exists(FileOf(program_, node))) << node;
      if (node < count) {
        EXPECT_FALSE(std::filesystem::exists(FileOf(program_, node + 1))) << node;
      }
      EXPECT_EQ(FilesIn(program_.SavePath), static_cast<size_t>(node - 5));
    }

   private:
    const Program& program_;
  };
  // BMP files are written by the run itself, PNG files by the writer thread.
  for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
    program.FileFormat = format;
    CheckingObserver observer(program);
    EXPECT_TRUE(RunSaveAll(program, observer));
    EXPECT_EQ(observer.Nodes, (std::vector<int32_t>{6, 7, 8, 9, 10, 11, 12}));
    std::filesystem::remove_all(program.SavePath);
  }
}

TEST_F(SaveAllTest, AWriteFailingMidRunIsReportedOnceStopsTheRunAndKeepsTheEarlierFiles) {
  const std::string too_long(300, 's');  // a name the file system refuses
  program.game.Tree[7].Text = too_long;  // node 8
  for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
    SCOPED_TRACE(std::string(FileFormatExtension(format)));
    program.FileFormat = format;
    host.Errors.clear();
    std::filesystem::remove_all(program.SavePath);
    RecordingObserver observer;
    EXPECT_FALSE(RunSaveAll(program, observer));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
    EXPECT_NE(host.Errors[0].Text.find(too_long + std::string(FileFormatExtension(format))), std::string::npos);
    // Its progress is the last: node 9, rendered meanwhile, is not written.
    EXPECT_EQ(observer.Nodes, (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(FilesIn(program.SavePath), 2u);
    for (int32_t node : {6, 7}) {
      EXPECT_TRUE(std::filesystem::exists(FileOf(program, node))) << node;
    }
  }
}

TEST_F(SaveAllTest, CancelLeavesExactlyTheFilesWhoseProgressWasShown) {
  // Whatever the writer thread holds when Cancel is seen: the graphic
  // rendered after the last progress is dropped, no piece of it is left.
  for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
  for (int cancel_after : {1, 4, 6}) {
    SCOPED_TRACE(cancel_after);
    program.FileFormat = format;
    std::filesystem::remove_all(program.SavePath);
    RecordingObserver observer;
    observer.CancelAfter = cancel_after;
    EXPECT_FALSE(RunSaveAll(program, observer));
    EXPECT_EQ(observer.Nodes.size(), static_cast<size_t>(cancel_after));
    EXPECT_EQ(FilesIn(program.SavePath), static_cast<size_t>(cancel_after) + 1);  // and graphics.json
    EXPECT_TRUE(host.Errors.empty());
  }
  }
}

TEST_F(SaveAllTest, MemoryOfARunDoesNotGrowWithTheNumberOfGraphics) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#elif defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the thread sanitizer maps memory of its own for every thread";
#endif
  // 128 sprites of 256 KB: 32 MB of graphics, more than twice the room the
  // run is given, whether they go to files or into an archive.
  constexpr int16_t kWidth = 1024;
  constexpr int16_t kHeight = 256;
  std::vector<std::optional<writers::Sprite>> sprites;
  for (int i = 0; i < 128; ++i) {
    sprites.push_back(writers::Sprite{kWidth, kHeight, 0, 0, std::vector<uint8_t>(size_t{kWidth} * kHeight, static_cast<uint8_t>(i))});
  }
  dir.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile(sprites));
  ScanGame(program);
  program.SavePath = dir.Slashed() + "out/";
  program.ZipName = "all.zip";
  // A writer thread's stack is counted too.
  constexpr uint64_t kRoom = 16u << 20;
  for (const bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "ZIP" : "files");
    const int result = testing::RunWithMemoryCap(kRoom, [&] {
      RecordingObserver observer;
      if (!zip) return RunSaveAll(program, observer) ? 0 : 1;
      const auto archive = PrepareZipExport(program);
      return archive && RunSaveAll(program, observer, *archive) ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
  }
  EXPECT_EQ(FilesIn(dir.Path() / "out"), static_cast<size_t>(program.game.Tree.size()) - 5 + 2);  // the archive and graphics.json
}

}  // namespace
}  // namespace pixtrove

namespace pixtrove {
namespace {

// A run over more graphics than the writer takes at a time: 150 small
// sprites after the palettes, so that batches are queued behind the one
// being written whenever the run settles a graphic.
class SaveAllManyGraphicsTest : public SaveAllTest {
 protected:
  SaveAllManyGraphicsTest() {
    std::vector<std::optional<writers::Sprite>> sprites;
    for (int i = 0; i < 150; ++i) {
      sprites.push_back(writers::Sprite{24, 16, 0, 0, std::vector<uint8_t>(24 * 16, static_cast<uint8_t>(i))});
    }
    dir.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile(sprites));
    ScanGame(program);
    program.SavePath = dir.Slashed() + "out/";
  }
  int32_t LastNode() const { return static_cast<int32_t>(program.game.Tree.size()); }
};

TEST_F(SaveAllManyGraphicsTest, FilesAppearInTreeOrderEachBeforeItsProgressAndNoneAhead) {
  class CheckingObserver : public RecordingObserver {
   public:
    explicit CheckingObserver(const Program& program) : program_(program) {}
    void Progress(int32_t node, int32_t count, const std::string& text) override {
      RecordingObserver::Progress(node, count, text);
      EXPECT_TRUE(std::filesystem::exists(FileOf(program_, node))) << node;
      EXPECT_EQ(FilesIn(program_.SavePath), static_cast<size_t>(node - 5)) << node;
    }

   private:
    const Program& program_;
  };
  for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
    SCOPED_TRACE(std::string(FileFormatExtension(format)));
    program.FileFormat = format;
    std::filesystem::remove_all(program.SavePath);
    CheckingObserver observer(program);
    EXPECT_TRUE(RunSaveAll(program, observer));
    std::vector<int32_t> every_node;
    for (int32_t node = 6; node <= LastNode(); ++node) every_node.push_back(node);
    EXPECT_EQ(observer.Nodes, every_node);
    EXPECT_TRUE(host.Errors.empty());
  }
}

TEST_F(SaveAllManyGraphicsTest, CancelWithBatchesQueuedLeavesExactlyTheFilesWhoseProgressWasShown) {
  for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
    for (int cancel_after : {1, 31, 32, 33, 70, 150}) {
      SCOPED_TRACE(std::string(FileFormatExtension(format)) + " " + std::to_string(cancel_after));
      program.FileFormat = format;
      std::filesystem::remove_all(program.SavePath);
      RecordingObserver observer;
      observer.CancelAfter = cancel_after;
      EXPECT_FALSE(RunSaveAll(program, observer));
      EXPECT_EQ(observer.Nodes.size(), static_cast<size_t>(cancel_after));
      // Hidden names counted: nothing of a dropped graphic is left.
      EXPECT_EQ(FilesIn(program.SavePath), static_cast<size_t>(cancel_after) + 1);  // and graphics.json
      EXPECT_TRUE(std::filesystem::exists(FileOf(program, 5 + cancel_after)));
      EXPECT_TRUE(host.Errors.empty());
    }
  }
}

TEST_F(SaveAllManyGraphicsTest, AWriteFailingInsideABatchIsReportedAtItsTurnAndNothingAfterItIsWritten) {
  const std::string too_long(300, 's');  // a name the file system refuses
  for (const int32_t failing : {50, 100}) {
    program.game.Tree[static_cast<size_t>(failing) - 1].Text = too_long;
    for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
      SCOPED_TRACE(std::string(FileFormatExtension(format)) + " " + std::to_string(failing));
      program.FileFormat = format;
      host.Errors.clear();
      std::filesystem::remove_all(program.SavePath);
      RecordingObserver observer;
      EXPECT_FALSE(RunSaveAll(program, observer));
      ASSERT_EQ(host.Errors.size(), 1u);
      EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
      EXPECT_NE(host.Errors[0].Text.find(too_long + std::string(FileFormatExtension(format))), std::string::npos);
      ASSERT_FALSE(observer.Nodes.empty());
      EXPECT_EQ(observer.Nodes.back(), failing);
      EXPECT_EQ(observer.Nodes.size(), static_cast<size_t>(failing - 5));
      EXPECT_EQ(FilesIn(program.SavePath), static_cast<size_t>(failing - 6));
    }
    program.game.Tree[static_cast<size_t>(failing) - 1].Text = "restored " + std::to_string(failing);
  }
}

// Runs check in a child process, whose limits and mounts the check may
// change without touching the test's own; its exit status is the result.
int InChild(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child == 0) _exit(check());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A run keeps only a small share of the descriptors the process may open:
// at 32 (the run's own, the program's and the test's included) an export
// writes every file, and so does a second one that replaces them.
TEST_F(SaveAllManyGraphicsTest, AnExportWorksWithinASmallLimitOfOpenFiles) {
  for (const auto format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
    SCOPED_TRACE(std::string(FileFormatExtension(format)));
    program.FileFormat = format;
    std::filesystem::remove_all(program.SavePath);
    const int result = InChild([&] {
      const rlimit limit{32, 32};
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
      for (int run = 0; run < 2; ++run) {
        RecordingObserver observer;
        if (!RunSaveAll(program, observer)) return 11 + run;
      }
      return host.Errors.empty() ? 0 : 13;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FilesIn(program.SavePath), static_cast<size_t>(LastNode() - 5) + 1);
  }
}

// Containers and chroots may have no /proc: files are still named, and
// earlier files replaced, by the other ways.
TEST_F(SaveAllManyGraphicsTest, EarlierFilesAreReplacedWithoutProc) {
  constexpr int kNoNamespace = 77;
  std::filesystem::remove_all(program.SavePath);
  const int result = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
      return kNoNamespace;
    }
    if (std::filesystem::exists("/proc/self/fd")) return 10;
    for (int run = 0; run < 2; ++run) {
      RecordingObserver observer;
      if (!RunSaveAll(program, observer)) return 11 + run;
    }
    return host.Errors.empty() ? 0 : 13;
  });
  if (result == kNoNamespace) GTEST_SKIP() << "no private mount namespace here to hide /proc in";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FilesIn(program.SavePath), static_cast<size_t>(LastNode() - 5) + 1);
}

}  // namespace
}  // namespace pixtrove
