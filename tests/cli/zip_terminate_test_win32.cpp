// Windows' counterpart of killing a ZIP export: TerminateProcess ends the
// command line at once, as SIGKILL does elsewhere. The archive that stood
// under the chosen name must still be there byte for byte, and the next run
// must clear away the killed run's temporary archive and write a sound one.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/base/file_io.h"
#include "sample_game/generator/sample_game.h"
#include "support/temp_folder.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArchiveName = "KaM Graphics.zip";
// How often the folder is looked at while the export runs.
constexpr DWORD kLookMilliseconds = 1;

bool TemporaryArchiveIn(const fs::path& folder) {
  for (const std::string& name : FolderEntries(folder)) {
    if (IsTemporaryFor(name, kArchiveName)) return true;
  }
  return false;
}

TEST(ZipExportTerminated, TheOldArchiveStaysAndTheNextRunLeavesNoTemporary) {
  const testing::TempFolder dir;
  const fs::path game = dir.Path() / "game";
  // The full sample: an export long enough to be caught in the middle.
  samplegame::GenerateSampleGame(game, {samplegame::Profile::kFull, samplegame::Edition::kTsk, 5});
  const fs::path out = dir.Path() / "out";
  const std::vector<uint8_t> old_archive = {'n', 'o', 't', ' ', 'y', 'e', 't'};
  dir.Write("out/KaM Graphics.zip", old_archive);

  const HANDLE process = testing::StartCliProcess(
      {"export", game.string(), out.string(), "--zip", kArchiveName, "--force", "--quiet"});
  ASSERT_NE(process, nullptr);
  // Ended as soon as its temporary archive is seen, while it writes.
  bool caught = false;
  while (::WaitForSingleObject(process, kLookMilliseconds) == WAIT_TIMEOUT) {
    if (TemporaryArchiveIn(out)) {
      caught = ::TerminateProcess(process, 1) != 0;
      ::WaitForSingleObject(process, INFINITE);
      break;
    }
  }
  ::CloseHandle(process);
  ASSERT_TRUE(caught) << "the export ended before its temporary archive was seen";
  EXPECT_EQ(testing::ReadBytes(out / kArchiveName), old_archive);

  const testing::CliRun again = testing::Cli("export '" + game.string() + "' '" + out.string() + "' --zip '" +
                                             kArchiveName + "' --force --quiet");
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_TRUE(testing::UnzipTestPasses(out / kArchiveName));
  EXPECT_FALSE(TemporaryArchiveIn(out));
}

}  // namespace
}  // namespace pixtrove
