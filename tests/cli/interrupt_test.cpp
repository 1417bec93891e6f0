// Ctrl+C in the middle of an export stops it as Cancel stops it in the
// window: the command ends with 128 + SIGINT, every file named so far is
// complete, no temporary file is left behind, and an archive that stood
// under the chosen name before is kept byte for byte.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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
constexpr int kExitAfterCtrlC = 128 + SIGINT;

std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A BMP file is complete when it is as long as its header says.
bool CompleteBmp(const fs::path& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  if (bytes.size() < 6 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t size = bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
  return size == bytes.size();
}

std::vector<fs::path> Temporaries(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".part-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// Starts the command, waits until reached says its run is well under way
// and sends SIGINT; the command's exit status. A run that ends first, or
// that a slow machine lets finish before the signal is handled (it exits
// 0, or the signal ends the process after the work, when finished says
// the work was all done), gives nothing: the caller puts things back and
// tries again.
template <typename Reached, typename Finished>
std::optional<int> InterruptedRun(const std::vector<std::string>& arguments, const fs::path& errors,
                                  Reached reached, Finished finished) {
  const pid_t child = StartCli(arguments, errors.string());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return std::nullopt;
    if (reached()) {
      ::kill(child, SIGINT);
      const int code = Wait(child);
      if (code == 0 || (code == -1 && finished())) return std::nullopt;
      return code;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  Wait(child);
  return std::nullopt;
}

constexpr int kAttempts = 5;

TEST(CliInterrupt, CtrlCStopsAnExportAsCancelDoes) {
  testing::TempFolder dir;
  const fs::path game = dir.Path() / "game";
  samplegame::GenerateSampleGame(game, {samplegame::Profile::kFull, samplegame::Edition::kTsk, 3});
  const fs::path errors = dir.Path() / "errors.txt";

  // Into an archive that an earlier run made. The watcher only looks at
  // the temporary archive's size (a batch of graphics is in it), so that it
  // keeps up with the run on an instrumented build too.
  const fs::path zip_folder = dir.Path() / "zip";
  const std::vector<std::string> zip_run = {"export", game.string(), zip_folder.string(), "--zip", kArchiveName,
                                            "--force"};
  ASSERT_EQ(Wait(StartCli(zip_run)), 0);
  const fs::path archive = zip_folder / kArchiveName;
  const std::vector<uint8_t> previous = ReadBytes(archive);
  const long graphics = testing::CountZipEntries(archive) - 2;  // without the read-me and graphics.json
  ASSERT_GT(graphics, 2000);
  std::optional<int> code;
  for (int attempt = 0; attempt < kAttempts && !code; ++attempt) {
    code = InterruptedRun(zip_run, errors, [&] {
      std::error_code ignored;
      const std::vector<fs::path> temporaries = Temporaries(zip_folder);
      return !temporaries.empty() && fs::file_size(temporaries[0], ignored) > previous.size() / 20;
    }, [&] { return ReadBytes(archive) != previous && Temporaries(zip_folder).empty(); });
    if (!code) dir.Write(std::string("zip/") + kArchiveName, previous);  // the run raced past the signal
  }
  ASSERT_TRUE(code) << "no run was interrupted while under way";
  EXPECT_EQ(*code, kExitAfterCtrlC);
  EXPECT_EQ(ReadBytes(archive), previous);
  EXPECT_TRUE(Temporaries(zip_folder).empty());
  const std::string said = TextOf(errors);
  EXPECT_NE(said.find("The archive that was there before has been kept."), std::string::npos) << said;
  EXPECT_NE(said.find("the export stopped"), std::string::npos) << said;

  // Into files.
  const fs::path file_folder = dir.Path() / "files";
  code.reset();
  for (int attempt = 0; attempt < kAttempts && !code; ++attempt) {
    fs::remove_all(file_folder);
    code = InterruptedRun({"export", game.string(), file_folder.string()}, errors, [&] {
      std::error_code ignored;
      int count = 0;
      for (auto it = fs::directory_iterator(file_folder, ignored); it != fs::directory_iterator() && count < 300;
           it.increment(ignored)) {
        ++count;
      }
      return count >= 300;
    }, [&] { return std::distance(fs::directory_iterator(file_folder), {}) == graphics + 1; });
  }
  ASSERT_TRUE(code) << "no run was interrupted while under way";
  EXPECT_EQ(*code, kExitAfterCtrlC);
  long files = 0;
  for (const auto& entry : fs::directory_iterator(file_folder)) {
    if (entry.path().filename() == "graphics.json") continue;  // of the files written before the stop
    ++files;
    EXPECT_TRUE(CompleteBmp(entry.path())) << entry.path();
  }
  EXPECT_TRUE(Temporaries(file_folder).empty());
  EXPECT_GE(files, 300);
  EXPECT_LT(files, graphics);
  EXPECT_NE(TextOf(errors).find("the export stopped"), std::string::npos);
}

}  // namespace
}  // namespace pixtrove
