// pixtrove-cli's contract, run as a user's script would run it.

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"
#include "support/temp_folder.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int exit_code = -1;
  std::string out;
};

// Standard output, or with errors also standard error.
CliRun Cli(const std::string& arguments, bool with_errors = false) {
  const std::string command = std::string(PIXTROVE_CLI) + " " + arguments + (with_errors ? " 2>&1" : " 2>/dev/null");
  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

class CliTest : public ::testing::Test {
 protected:
  CliTest() { samplegame::GenerateSampleGame(dir.Path() / "game", {samplegame::Profile::kSmall, samplegame::Edition::kTpr, 7}); }
  fs::path Game() const { return dir.Path() / "game"; }
  testing::TempFolder dir;
};

TEST_F(CliTest, CheckAcceptsTheGameAndFoldersInsideIt) {
  const std::string expected = "TPR\t" + Game().string() + "/\n";
  EXPECT_EQ(Cli("check " + Quote(Game())).out, expected);
  const CliRun inside = Cli("check " + Quote(Game() / "Data/Gfx/Res"));
  EXPECT_EQ(inside.exit_code, 0);
  EXPECT_EQ(inside.out, expected);
  EXPECT_EQ(Cli("check " + Quote(dir.Path())).exit_code, 1);
}

TEST_F(CliTest, UsageErrors) {
  for (const char* arguments : {"", "scan", "frobnicate x", "export a", "export a b --brightness 6",
                                "scan a --brightness 2", "check a b", "scan a --language", "export a b --force",
                                "export a b --zip", "export a b --zip sub/a.zip", "scan a --zip a.zip"}) {
    EXPECT_EQ(Cli(arguments).exit_code, 2) << arguments;
  }
  EXPECT_EQ(Cli("scan " + Quote(Game()) + " --language Klingon").exit_code, 2);
}

TEST_F(CliTest, ScanPrintsTheReportAndTheTree) {
  const CliRun run = Cli("scan " + Quote(Game()) + " --tree");
  ASSERT_EQ(run.exit_code, 0);
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_GT(all.size(), 8u);
  EXPECT_EQ(all[0], "Game folder: " + Game().string() + "/");
  EXPECT_EQ(all[1], "Edition: TPR");
  const int total = std::stoi(all[7].substr(std::string("Total: ").size()));
  EXPECT_EQ(all.size(), 8u + 5u + static_cast<size_t>(total));
  EXPECT_EQ(all[8], "1\tRoot\tTPR");
  EXPECT_EQ(all[9], "2\tPalettes\tPalettes");
}

TEST_F(CliTest, ExportWritesEveryGraphic) {
  const CliRun scan = Cli("scan " + Quote(Game()));
  const int total = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));
  const fs::path out = dir.Path() / "out";
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --brightness 4").exit_code, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), total);
  for (const auto& entry : fs::directory_iterator(out)) {
    std::ifstream file(entry.path(), std::ios::binary);
    char magic[2] = {};
    file.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM") << entry.path();
  }
  // A save folder that cannot be made is a failure naming the file.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(dir.Path() / "no/such/folder")).exit_code, 1);
  EXPECT_EQ(Cli("export " + Quote(dir.Path()) + " " + Quote(out)).exit_code, 1);
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(CliTest, ExportToZipArchivesEveryGraphicAndLeavesOnlyTheArchive) {
  // More sprites than the small sample has, so the run makes several batches.
  std::vector<std::optional<writers::Sprite>> sprites;
  for (int i = 0; i < 150; ++i) sprites.push_back(writers::Sprite{4, 3, 0, 0, std::vector<uint8_t>(12, static_cast<uint8_t>(i))});
  dir.Write("game/Data/Gfx/Res/units.rx", writers::ArchiveFile(sprites));
  const CliRun scan = Cli("scan " + Quote(Game()));
  const int total = std::stoi(scan.out.substr(scan.out.find("Total: ") + 7));
  ASSERT_GT(total, 200);

  const fs::path reference = dir.Path() / "reference";
  const fs::path out = dir.Path() / "out";
  const fs::path archive = out / "KaM Graphics.zip";
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(reference)).exit_code, 0);
  ASSERT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --zip 'KaM Graphics.zip'").exit_code, 0);
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"KaM Graphics.zip"});
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
  const auto entries = testing::ReadZipEntries(archive);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), static_cast<size_t>(total) + 1);
  for (const auto& [name, bytes] : *entries) {
    if (name == "000_ReadMe.txt") {
      const std::string text(bytes.begin(), bytes.end());
      EXPECT_NE(text.find("\r\nGame : TPR\r\nPath : " + Game().string() + "/\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(bytes, testing::ReadBytes(reference / name)) << name;
    }
  }

  // An existing archive is replaced only when asked to.
  const std::vector<uint8_t> before = testing::ReadBytes(archive);
  const CliRun refused = Cli("export " + Quote(Game()) + " " + Quote(out) + " --zip 'KaM Graphics.zip'", true);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.out.find("exists already"), std::string::npos) << refused.out;
  EXPECT_EQ(testing::ReadBytes(archive), before);
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(out) + " --zip 'KaM Graphics.zip' --force").exit_code, 0);
  EXPECT_EQ(testing::CountZipEntries(archive), total + 1);
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"KaM Graphics.zip"});

  // An archive that cannot be made is a failure.
  EXPECT_EQ(Cli("export " + Quote(Game()) + " " + Quote(dir.Path() / "no/such") + " --zip a.zip").exit_code, 1);
}

}  // namespace
}  // namespace pixtrove
