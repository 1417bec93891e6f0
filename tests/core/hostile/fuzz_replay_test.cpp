// Replays the fuzz targets' seeds and every input that ever broke a reader
// (fuzz/regressions/<target>/) through the same entry functions the fuzzers
// run. An input that breaks a rule again aborts the test program, and the
// sanitizer build reports any memory error on the way.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/entries/fuzz_entries.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = PIXTROVE_FUZZ_DIR;

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) {
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.') files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(FuzzReplayTest, SeedsAndRegressionsRunCleanly) {
  const fuzz::FuzzTarget& target = GetParam();
  const std::vector<fs::path> seeds = FilesIn(kFuzzDir / "corpus" / target.Corpus);
  // A target without seeds would replay nothing and pass; that is a mistake.
  ASSERT_FALSE(seeds.empty()) << "no seeds for " << target.Name;
  int taken_in = 0;
  for (const fs::path& file : seeds) {
    SCOPED_TRACE(file.string());
    taken_in += target.Run(Read(file));
  }
  // The seeds are valid files: they must reach the readers and be taken in,
  // or the fuzzer would start from nothing.
  EXPECT_GE(taken_in, static_cast<int>(seeds.size())) << target.Name;
  for (const fs::path& file : FilesIn(kFuzzDir / "regressions" / target.Name)) {
    SCOPED_TRACE(file.string());
    static_cast<void>(target.Run(Read(file)));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(fuzz::FuzzTargets().begin(), fuzz::FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pixtrove
