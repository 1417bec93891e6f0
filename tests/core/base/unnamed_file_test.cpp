/*
 * Tests for writing files with no name in a folder and naming them later. An UnnamedFile is opened
 * for a folder and a final path, filled with Write and put in place by Name. The tests check that
 * the folder shows no entry until Name is called, and none if the file is dropped unnamed. Every
 * naming way, copying included, must replace what had the name and carry over only its permission
 * bits. A locked temporary must survive leftover clean-up while its descriptor stays open.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

// directory_iterator skips "." and "..", so an empty folder gives 0.
size_t EntriesIn(const fs::path& folder) {
  // Hidden names included: a temporary copy would count.
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// lstat reports a symbolic link's own mode, not its target's. Masking with 07777 keeps the
// set-user-ID, set-group-ID and sticky bits but drops the file type.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a value.
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The mode a new file gets: 0666 under the process's umask.
mode_t NewFileMode() {
  // umask can only be read by setting it, so the old mask is put back at once; with a mask of 022
  // the result is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

TEST(UnnamedFile, IsSeenOnlyOnceNamedAndLeavesNothingWhenDroppedUnnamed) {
  testing::TempFolder dir;
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
  const std::span<const uint8_t> pieces[] = {bytes};
  {
    // The inner scope destroys the dropped file before the check after it, so that check sees what
    // the destructor leaves.
    std::optional<UnnamedFile> dropped = UnnamedFile::Open(dir.Path(), dir.Slashed() + "dropped.bmp");
    if (!dropped) GTEST_SKIP() << "this file system makes no unnamed files";
    ASSERT_TRUE(dropped->Write(pieces));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
  }
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);

  std::optional<UnnamedFile> named = UnnamedFile::Open(dir.Path(), dir.Slashed() + "named.bmp");
  ASSERT_TRUE(named);
  ASSERT_TRUE(named->Write(pieces));
  // Written but not yet named, the file still shows no entry in the folder.
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);
  named->Name(Durability::kFast);
  EXPECT_EQ(testing::ReadBytes(dir.Path() / "named.bmp"), bytes);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Every way of naming (and the copy that serves where the kernel allows no
// link from a descriptor and /proc is missing) gives the same result: the
// name holds the new bytes, a replaced ordinary file passes on only its
// permission bits, a symbolic link under the name is replaced and its
// target neither touched nor asked for its mode, and nothing else is left
// in the folder.
TEST(UnnamedFile, EveryWayOfNamingReplacesWhatHadTheNameAndPassesOnOnlyPermissionBits) {
  struct Way {
    const char* name;
    NamingWays ways;
  };
  const Way ways[] = {{"all ways", {true, true}},
                      {"from the descriptor only", {true, false}},
                      {"through /proc only", {false, true}},
                      {"by copying", {false, false}}};
  enum class Before { kNothing, kPrivateFile, kSetUidFile, kLinkToSetUidFile, kDanglingLink };
  struct Case {
    const char* name;
    Before before;
    mode_t expected;  // 0: the mode of a new file
  };
  // The set-user-ID case writes 04755 but expects 0755, so that bit is not carried over. Over a
  // link, 0 means the mode of a new file, because the link itself is replaced.
  const Case cases[] = {{"a new name", Before::kNothing, 0},
                        {"over a private file", Before::kPrivateFile, 0640},
                        {"over a set-user-ID file", Before::kSetUidFile, 0755},
                        {"over a link to a set-user-ID file", Before::kLinkToSetUidFile, 0},
                        {"over a dangling link", Before::kDanglingLink, 0}};
  const std::vector<uint8_t> bytes = {7, 8, 9};
  const std::span<const uint8_t> pieces[] = {bytes};
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ", " + c.name);
      testing::TempFolder dir;
      fs::create_directories(dir.Path() / "out");
      const fs::path target = dir.Path() / "out" / "graphic.bmp";
      const fs::path elsewhere = dir.WriteText("elsewhere/su", "a program of somebody else's");
      ::chmod(elsewhere.c_str(), 04755);
      switch (c.before) {
        case Before::kNothing: break;
        case Before::kPrivateFile:
          dir.WriteText("out/graphic.bmp", "an earlier and longer file");
          ::chmod(target.c_str(), 0640);
          break;
        case Before::kSetUidFile:
          dir.WriteText("out/graphic.bmp", "an earlier program");
          ::chmod(target.c_str(), 04755);
          break;
        case Before::kLinkToSetUidFile: fs::create_symlink(elsewhere, target); break;
        case Before::kDanglingLink: fs::create_symlink(dir.Path() / "nowhere", target); break;
      }

      // The folder and the final path are passed separately; the file is made in the folder and
      // only gets its name from Name.
      std::optional<UnnamedFile> file = UnnamedFile::Open((dir.Path() / "out").string(), target.string(), way.ways);
      if (!file) GTEST_SKIP() << "this file system makes no unnamed files";
      ASSERT_TRUE(file->Write(pieces));
      file->Name(Durability::kFast);

      EXPECT_FALSE(fs::is_symlink(target));
      EXPECT_EQ(testing::ReadBytes(target), bytes);
      EXPECT_EQ(ModeOf(target), c.expected != 0 ? c.expected : NewFileMode());
      EXPECT_EQ(EntriesIn(dir.Path() / "out"), 1u);
      EXPECT_EQ(testing::ReadBytes(elsewhere), Bytes("a program of somebody else's"));
      EXPECT_EQ(ModeOf(elsewhere), 04755u);
      // Naming over a dangling link must not create the file the link points to.
      EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
    }
  }
}

TEST(LockedTemporary, IsLockedWheneverItHasItsNameSoNoCleanUpTakesIt) {
  // Both flags set and both clear covers the preferred way and the copying fallback.
  for (const NamingWays ways : {NamingWays{true, true}, NamingWays{false, false}}) {
    testing::TempFolder dir;
    const LockedTemporary temporary = CreateLockedTemporary(dir.Path() / "KaM Graphics.zip", ways);
    EXPECT_TRUE(IsTemporaryFor(temporary.Path.filename().string(), "KaM Graphics.zip"));
    // While the descriptor is open, clean-up must leave the temporary in place.
    RemoveLeftoverTemporaries(dir.Path());
    EXPECT_TRUE(fs::exists(temporary.Path));
    ::close(temporary.Fd);
    // Once the descriptor is closed, the same clean-up removes it.
    RemoveLeftoverTemporaries(dir.Path());
    EXPECT_FALSE(fs::exists(temporary.Path));
  }
}

}  // namespace
}  // namespace pixtrove
