/*
 * Checks the folder helpers the scan uses to find game files: pattern matching with '*' and '?',
 * resolving a relative path one component at a time without regard to letter case, and listing a
 * folder's files by pattern and its subfolders. Each test builds what it needs in its own
 * TempFolder, so the tests share no state.
 */
#include "core/scan/game_folder.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

using testing::TempFolder;

// Each case is a pattern, a name and whether they match. '?' takes exactly one character, so
// "x.bm" fails because nothing is left for it. '*' takes any run, including none, as "Demo.lbm"
// shows. Letter case is ignored, but the whole name must be used up, so "x.bbmp" fails.
TEST(WildcardMatch, StarQuestionMarkAndLetterCase) {
  const struct {
    const char *pattern, *name;
    bool match;
  } cases[] = {
      {"*.?bm", "pal0.bbm", true},    {"*.?bm", "SETUP.LBM", true},  {"*.?bm", "x.bm", false},
      {"*.?bm", "x.bbmp", false},     {"Text?.dat", "TEXT0.DAT", true}, {"Text?.dat", "text10.dat", false},
      {"Demo*.?bm", "demoh.lbm", true}, {"Demo*.?bm", "Demo.lbm", true}, {"Demo*.?bm", "xDemo.lbm", false},
      {"KaM*_1024.exe", "KaM_1024.exe", true}, {"KaM*_1024.exe", "kam remake_1024.EXE", true},
      {"*.rx", "guimain.rx", true},   {"*.rx", "guimain.rxx", false}, {"*", "", true},
      {"a*b*c", "axxbyyc", true},     {"a*b*c", "axxbyy", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(GameFolder, ResolvesEveryComponentWithoutLetterCase) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows' file systems ignore letter case themselves: every spelling is found as it is written";
#endif
  TempFolder dir;
  dir.Write("DATA/gfx/Res/units.rx");
  // Each component is matched against the entries on disk, so "Data/Gfx/Res/" comes back in the
  // disk's spelling, without its trailing slash.
  EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "Data/Gfx/Res/"), dir.Path() / "DATA/gfx/Res");
  // Nothing matching: the rest is kept as given, so an open fails.
  EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "Data/Gfx/Fonts/"), dir.Path() / "DATA/gfx/Fonts");

  // An exact-case match wins over another spelling.
  dir.Write("Data/Gfx/x");
  EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "Data/Gfx"), dir.Path() / "Data/Gfx");
  // Under "DATA" the only entry is "gfx", so "GFX" resolves to it by the case-blind match.
  EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "DATA/GFX"), dir.Path() / "DATA/gfx");
}

TEST(GameFolder, ListsOrdinaryFilesInUpperCaseOrder) {
#ifdef _WIN32
  GTEST_SKIP() << "makes a symbolic link, which Windows grants only to administrators";
#endif
  TempFolder dir;
  for (const char* name : {"b.rx", "A.rx", "_x.rx", "c.RX", "a2.rx"}) dir.Write(name);
  std::filesystem::create_directories(dir.Path() / "folder.rx");
  // A symbolic link to an ordinary file is listed like one. The folder "folder.rx" matches the
  // pattern too, but ListFiles leaves it out and only ListFolders returns it.
  std::filesystem::create_symlink(dir.Path() / "b.rx", dir.Path() / "link.rx");
  // '_' (0x5F) sorts after the upper-case letters, as on Windows.
  const std::vector<std::string> expected = {"A.rx", "a2.rx", "b.rx", "c.RX", "link.rx", "_x.rx"};
  EXPECT_EQ(ListFiles(dir.Path(), "*.rx"), expected);
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(ListFiles(dir.Path() / "missing", "*").empty());
  EXPECT_EQ(ListFolders(dir.Path()), std::vector<std::string>{"folder.rx"});
}

}  // namespace
}  // namespace pixtrove
