#include "core/app/recent_games.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/settings.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

using Folders = std::vector<std::string>;

// Newest first, each folder once, eight at most; a hand-edited file with
// gaps and repeats reads as the folders it names.
TEST(RecentGames, NewestFirstEachOnceEightAtMost) {
  testing::TempFolder dir;
  const SettingsStore store(dir.Path() / "Pixtrove.ini");
  EXPECT_EQ(RecentGames(store), Folders{});
  for (const char* folder : {"/a/", "/b/", "/c/"}) RememberRecentGame(store, folder);
  EXPECT_EQ(RecentGames(store), (Folders{"/c/", "/b/", "/a/"}));
  RememberRecentGame(store, "/a/");
  EXPECT_EQ(RecentGames(store), (Folders{"/a/", "/c/", "/b/"}));
  for (int n = 1; n <= 8; ++n) RememberRecentGame(store, "/g" + std::to_string(n) + "/");
  EXPECT_EQ(RecentGames(store), (Folders{"/g8/", "/g7/", "/g6/", "/g5/", "/g4/", "/g3/", "/g2/", "/g1/"}));

  store.WriteSetting("RecentGame2", "");
  store.WriteSetting("RecentGame3", "/g8/");
  EXPECT_EQ(RecentGames(store), (Folders{"/g8/", "/g5/", "/g4/", "/g3/", "/g2/", "/g1/"}));
  EXPECT_EQ(store.ReadSetting("GamePath"), "");  // the folder of the next browse is another key
}

}  // namespace
}  // namespace pixtrove
