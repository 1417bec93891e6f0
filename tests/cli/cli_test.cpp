// pixtrove-cli's contract, run as a user's script would run it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sample_game/generator/sample_game.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int exit_code = -1;
  std::string out;
};

CliRun Cli(const std::string& arguments) {
  const std::string command = std::string(PIXTROVE_CLI) + " " + arguments + " 2>/dev/null";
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
                                "scan a --brightness 2", "check a b", "scan a --language"}) {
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

}  // namespace
}  // namespace pixtrove
