#include "core/app/view_options.h"

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

TEST(ShowOrigin, ToggleWritesTheSettingAndTheNextStartReadsIt) {
  testing::TempFolder dir;
  testing::TestHost host;
  Program first(host, dir.Path());
  first.DataFolders = {dir.Path()};
  InitProgram(first);
  EXPECT_FALSE(first.viewer.ShowOrigin);  // off until chosen

  EXPECT_TRUE(ToggleShowOrigin(first));
  EXPECT_EQ(first.Settings.ReadSetting("ShowOrigin"), "1");
  Program second(host, dir.Path());
  second.DataFolders = {dir.Path()};
  InitProgram(second);
  EXPECT_TRUE(second.viewer.ShowOrigin);

  EXPECT_FALSE(ToggleShowOrigin(second));
  EXPECT_EQ(second.Settings.ReadSetting("ShowOrigin"), "0");
  InitProgram(first);
  EXPECT_FALSE(first.viewer.ShowOrigin);
}

}  // namespace
}  // namespace pixtrove
