#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

size_t EntriesIn(const fs::path& folder) {
  // Hidden names included: a temporary copy would count.
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(UnnamedFile, IsSeenOnlyOnceNamedAndLeavesNothingWhenDroppedUnnamed) {
  testing::TempFolder dir;
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
  const std::span<const uint8_t> pieces[] = {bytes};
  {
    std::optional<UnnamedFile> dropped = UnnamedFile::Open(dir.Path(), dir.Slashed() + "dropped.bmp");
    if (!dropped) GTEST_SKIP() << "this file system makes no unnamed files";
    ASSERT_TRUE(dropped->Write(pieces));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
  }
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);

  std::optional<UnnamedFile> named = UnnamedFile::Open(dir.Path(), dir.Slashed() + "named.bmp");
  ASSERT_TRUE(named);
  ASSERT_TRUE(named->Write(pieces));
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);
  ASSERT_TRUE(named->Name(Durability::kFast));
  EXPECT_EQ(testing::ReadBytes(dir.Path() / "named.bmp"), bytes);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(UnnamedFile, NamedOverAnEarlierFileReplacesItKeepingItsPermissions) {
  testing::TempFolder dir;
  const fs::path earlier = dir.WriteText("graphic.bmp", "an earlier and longer file");
  fs::permissions(earlier, fs::perms(0640));
  const std::vector<uint8_t> bytes = {7, 8, 9};
  const std::span<const uint8_t> pieces[] = {bytes};
  std::optional<UnnamedFile> file = UnnamedFile::Open(dir.Path(), earlier);
  if (!file) GTEST_SKIP() << "this file system makes no unnamed files";
  ASSERT_TRUE(file->Write(pieces));
  EXPECT_EQ(fs::file_size(earlier), 26u);
  ASSERT_TRUE(file->Name(Durability::kFast));
  EXPECT_EQ(testing::ReadBytes(earlier), bytes);
  EXPECT_EQ(fs::status(earlier).permissions(), fs::perms(0640));
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

}  // namespace
}  // namespace pixtrove
