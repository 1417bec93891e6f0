// A pack killed at any moment of writing leaves the new archive's name
// holding either the file that was there before, byte for byte, or the
// complete new archive. The moment writing starts is seen from outside, as
// the run's open file in the target's folder.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "sample_game/generator/sample_game.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::StartCli;
using testing::Wait;

// Whether the process holds a file open in folder (the new archive being
// written, named or not yet).
bool WritingIn(pid_t process, const fs::path& folder) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    const fs::path target = fs::read_symlink(fd.path(), error);
    if (!error && target.parent_path() == folder) return true;
  }
  return false;
}

TEST(PackKilled, TheNewArchivesNameHoldsTheOldFileOrTheCompleteNewOne) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the kill moments are watched in the plain build";
#endif
  testing::TempFolder dir;
  const fs::path game = dir.Path() / "game";
  const fs::path pictures = dir.Path() / "pictures";
  const fs::path out = dir.Path() / "out";
  fs::create_directories(out);
  samplegame::GenerateSampleGame(game, {samplegame::Profile::kFull, samplegame::Edition::kTsk, 3});
  ASSERT_EQ(Wait(StartCli({"export", game.string(), pictures.string(), "--quiet"})), 0);

  // The largest archive: an earlier pack without its first sprites stands
  // under the name, and the run packs it whole.
  const fs::path target = out / "houses.rx";
  ASSERT_EQ(Wait(StartCli({"pack", game.string(), "houses", pictures.string(), target.string(), "--drop", "0-40"})), 0);
  const std::vector<uint8_t> old_file = ReadBytes(target);
  const std::vector<uint8_t> new_file = ReadBytes(game / "Data/Gfx/Res/houses.rx");
  ASSERT_NE(old_file, new_file);
  const std::vector<std::string> run = {"pack", game.string(), "houses", pictures.string(), target.string(), "--quiet"};

  struct Moment {
    const char* name;
    std::chrono::microseconds delay;  // after writing was seen to start
  };
  // Writing and forcing the file to the disk take tens of milliseconds; a
  // run may end by itself before the later moments, with the new archive.
  for (const Moment& moment : {Moment{"as writing starts", std::chrono::microseconds(0)},
                               Moment{"while writing", std::chrono::microseconds(5000)},
                               Moment{"while forcing it to the disk", std::chrono::microseconds(30000)},
                               Moment{"around the rename", std::chrono::microseconds(60000)}}) {
    SCOPED_TRACE(moment.name);
    bool reached = false;
    // A busy machine may let a run race past the moment between two looks;
    // such a run ends normally and the moment is tried again.
    for (int attempt = 0; attempt < 5 && !reached; ++attempt) {
      dir.Write("out/houses.rx", old_file);
      const pid_t child = StartCli(run);
      bool ended = false;
      while (!ended && !WritingIn(child, out)) {
        int status = 0;
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (ended) continue;
      std::this_thread::sleep_for(moment.delay);
      ::kill(child, SIGKILL);
      const bool killed = Wait(child) == -1;
      const std::vector<uint8_t> now = ReadBytes(target);
      EXPECT_TRUE(now == old_file || now == new_file) << "a broken archive of " << now.size() << " bytes";
      reached = killed || now == new_file;
    }
    EXPECT_TRUE(reached);
    // Besides the archive, at most the killed run's hidden temporary file.
    long others = 0;
    for (const auto& entry : fs::directory_iterator(out)) others += entry.path() != target;
    EXPECT_LE(others, 1);
  }
  // The next run removes what killed runs left, and finishes.
  ASSERT_EQ(Wait(StartCli(run)), 0);
  EXPECT_EQ(ReadBytes(target), new_file);
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 1);
}

}  // namespace
}  // namespace pixtrove
