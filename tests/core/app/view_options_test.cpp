/*
 * Tests that viewer options last across starts: toggling show-origin and choosing a background
 * each write a key, and InitProgram reads that key back. Every Program here is built on the same
 * temporary folder, so a second Program, or a repeated InitProgram, sees what was written before.
 */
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
  // The data folders point at the empty temporary folder, which is enough for InitProgram in these
  // tests.
  first.DataFolders = {dir.Path()};
  InitProgram(first);
  EXPECT_FALSE(first.viewer.ShowOrigin);  // off until chosen

  // ToggleShowOrigin returns the new state, and the key is stored as "1" or "0".
  EXPECT_TRUE(ToggleShowOrigin(first));
  EXPECT_EQ(first.Settings.ReadSetting("ShowOrigin"), "1");
  Program second(host, dir.Path());
  second.DataFolders = {dir.Path()};
  InitProgram(second);
  EXPECT_TRUE(second.viewer.ShowOrigin);

  EXPECT_FALSE(ToggleShowOrigin(second));
  EXPECT_EQ(second.Settings.ReadSetting("ShowOrigin"), "0");
  // Re-running InitProgram on the first program picks up the second program's write, so the value
  // is read from the file on each init.
  InitProgram(first);
  EXPECT_FALSE(first.viewer.ShowOrigin);
}

// The background is a colour "#RRGGBB" in either letter case; anything
// else, the default included, is the checkerboard. The choice is kept.
TEST(Background, ReadsAColourOrTheCheckerboardAndTheNextStartKeepsIt) {
  struct Case {
    const char* text;
    std::optional<Rgb> colour;
  };
  for (const Case& c : {Case{"#C80A14", Rgb{200, 10, 20}}, Case{"#c80a14", Rgb{200, 10, 20}},
                        Case{"#000000", Rgb{0, 0, 0}}, Case{"checkerboard", std::nullopt}, Case{"", std::nullopt},
                        Case{"#C80A1", std::nullopt}, Case{"#C80A14F", std::nullopt}, Case{"#G80A14", std::nullopt},
                        Case{"C80A14#", std::nullopt}}) {
    // Only a "#" followed by exactly six hex digits gives a colour; five or seven digits, a
    // non-hex letter or a misplaced "#" give the checkerboard.
    EXPECT_EQ(ReadBackgroundSetting(c.text), c.colour) << c.text;
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program(host, dir.Path());
  program.DataFolders = {dir.Path()};
  InitProgram(program);
  EXPECT_FALSE(program.viewer.BackgroundColour.has_value());
  ChooseBackground(program, Rgb{1, 2, 255});
  // Each channel is written as two upper-case hex digits: 1, 2, 255 becomes 01, 02, FF.
  EXPECT_EQ(program.Settings.ReadSetting("Background"), "#0102FF");
  InitProgram(program);
  EXPECT_EQ(program.viewer.BackgroundColour, (Rgb{1, 2, 255}));
  // Choosing no colour returns the viewer to the checkerboard after the next init.
  ChooseBackground(program, std::nullopt);
  InitProgram(program);
  EXPECT_FALSE(program.viewer.BackgroundColour.has_value());
}

}  // namespace
}  // namespace pixtrove
