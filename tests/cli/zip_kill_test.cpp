// A ZIP export killed at any moment leaves the chosen name holding either
// the archive that was there before, byte for byte, or the complete new one,
// and changes no other file of the save folder. The moments are found by
// watching the temporary archive grow, as an outside observer would.

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "core/base/file_io.h"
#include "sample_game/generator/sample_game.h"
#include "support/temp_folder.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::StartCli;
using testing::Wait;

constexpr const char* kArchiveName = "KaM Graphics.zip";

bool IsTemporaryArchive(const std::string& name) { return IsTemporaryFor(name, kArchiveName); }

bool EndsWithEndRecord(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 22 && bytes[bytes.size() - 22] == 'P' && bytes[bytes.size() - 21] == 'K' &&
         bytes[bytes.size() - 20] == 5 && bytes[bytes.size() - 19] == 6;
}

// Every file of the folder but the archive and its temporary files.
std::map<std::string, std::vector<uint8_t>> OtherFiles(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != kArchiveName && !IsTemporaryArchive(name)) files[name] = ReadBytes(entry.path());
  }
  return files;
}

TEST(ZipExportKilled, TheChosenNameHoldsTheOldOrTheCompleteNewArchiveAndNothingElseChanges) {
#ifdef __SANITIZE_ADDRESS__
  // Watching a run from outside needs the watcher to keep up with it; an
  // instrumented watcher on two busy cores misses whole stretches of the run.
  GTEST_SKIP() << "the kill moments are watched in the plain build";
#endif
  testing::TempFolder dir;
  const fs::path game = dir.Path() / "game";
  const fs::path save = dir.Path() / "save";
  samplegame::GenerateSampleGame(game, {samplegame::Profile::kFull, samplegame::Edition::kTsk, 3});
  const std::vector<std::string> zip_run = {"export", game.string(), save.string(), "--zip", kArchiveName, "--force"};

  // The folder holds an earlier BMP export of the same graphics, a file of
  // the user's, and an archive made by an earlier run.
  ASSERT_EQ(Wait(StartCli({"export", game.string(), save.string(), "--brightness", "0"})), 0);
  dir.WriteText("save/notes.txt", "mine");
  ASSERT_EQ(Wait(StartCli(zip_run)), 0);
  const fs::path archive = save / kArchiveName;
  std::vector<uint8_t> previous = ReadBytes(archive);
  const long total = testing::CountZipEntries(archive);
  ASSERT_GT(total, 2000);
  const auto others = OtherFiles(save);
  ASSERT_GT(others.size(), 2000u);

  // Small entries reach the file a batch at a time; a kill in the middle of
  // a batch comes a few milliseconds after one has arrived, while the next
  // is being rendered and compressed.
  struct Moment {
    const char* name;
    std::function<bool(const std::vector<uint8_t>& temporary)> reached;
    std::chrono::milliseconds delay;
    bool run_ended;  // the new archive may already stand under the chosen name
  };
  // Kills meant to land inside the run stay well before its last batches:
  // the last third of the run is a margin for a watcher that a busy machine
  // holds back between its look and the kill.
  const int far_from_end = static_cast<int>(total) * 2 / 3;
  const Moment moments[] = {
      {"after the first batch",
       [&](const auto& bytes) { return testing::CompleteEntries(bytes) >= 101 && testing::CompleteEntries(bytes) < far_from_end; },
       std::chrono::milliseconds(0), false},
      {"in the middle of a batch",
       [&](const auto& bytes) {
         const int entries = testing::CompleteEntries(bytes);
         return entries > 1000 && entries < far_from_end;
       },
       std::chrono::milliseconds(4), false},
      {"during the final rename", [](const auto& bytes) { return EndsWithEndRecord(bytes); },
       std::chrono::milliseconds(0), true},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    // A busy machine may let a run race past the moment between two looks;
    // such a run ends normally and the moment is tried again.
    bool reached = false;
    for (int attempt = 0; attempt < 5 && !reached; ++attempt) {
      // The folder holds thousands of files: the temporary archive is
      // learnt from the kernel as it is created, not by listing the folder.
      const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      ASSERT_GE(watch, 0);
      ASSERT_GE(::inotify_add_watch(watch, save.c_str(), IN_CREATE), 0);
      const pid_t child = StartCli(zip_run);
      std::optional<fs::path> temporary;
      bool ended = false;
      while (!reached && !ended) {
        int status = 0;
        ended = ::waitpid(child, &status, WNOHANG) == child;
        alignas(inotify_event) char events[16384];
        for (ssize_t n; !temporary && (n = ::read(watch, events, sizeof(events))) > 0;) {
          for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && IsTemporaryArchive(event->name)) temporary = save / event->name;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
          }
        }
        if (!ended && temporary && fs::exists(*temporary)) reached = moment.reached(ReadBytes(*temporary));
        if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::close(watch);
      if (!reached) {
        // The run went through: its archive is now the one to keep.
        EXPECT_EQ(testing::CountZipEntries(archive), total);
        previous = ReadBytes(archive);
        continue;
      }
      std::this_thread::sleep_for(moment.delay);
      ::kill(child, SIGKILL);
      // A watcher held back by a busy machine may look too late: the run
      // has ended by itself before the kill. That run is tried again.
      if (Wait(child) == 0 && !moment.run_ended) {
        reached = false;
        EXPECT_EQ(testing::CountZipEntries(archive), total);
        previous = ReadBytes(archive);
      }
    }
    ASSERT_TRUE(reached);

    const std::vector<uint8_t> now = ReadBytes(archive);
    if (now != previous) {
      EXPECT_TRUE(moment.run_ended) << "a new archive before the run's end";
      EXPECT_TRUE(testing::UnzipTestPasses(archive));
      EXPECT_EQ(testing::CountZipEntries(archive), total);
    }
    EXPECT_TRUE(OtherFiles(save) == others);
    // This run's temporary file may be left; the earlier runs' are gone.
    long left = 0;
    for (const auto& entry : fs::directory_iterator(save)) left += IsTemporaryArchive(entry.path().filename().string());
    EXPECT_LE(left, 1);
    if (!moment.run_ended) {
      EXPECT_EQ(left, 1);
    }
  }

  // The next run removes what the killed ones left and finishes.
  ASSERT_EQ(Wait(StartCli(zip_run)), 0);
  EXPECT_FALSE(testing::TemporaryArchive(save / kArchiveName));
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
  EXPECT_EQ(testing::CountZipEntries(archive), total);
  EXPECT_TRUE(OtherFiles(save) == others);
}

}  // namespace
}  // namespace pixtrove
