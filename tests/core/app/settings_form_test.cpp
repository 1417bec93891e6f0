/*
 * Tests the settings dialog's model. ReadSettingsForm turns stored keys into form values, with
 * defaults and fallbacks, and WriteSettingsForm stores them back in a fixed key order. Helper
 * functions correct a zip name, limit the delay, build the dialog's messages and judge whether a
 * save folder exists or could be made. The tests go through a SettingsStore on an INI file in a
 * temporary folder. The folder checks run as an unprivileged user so that permission answers match
 * an ordinary account.
 */
#include "core/app/settings_form.h"

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/base/settings.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"

namespace pixtrove {
namespace {

// The raw bytes are read so that the tests can compare exact line endings and key order.
std::string FileText(const testing::TempFolder& dir) {
  const auto bytes = testing::ReadBytes(dir.Path() / "Pixtrove.ini");
  return std::string(bytes.begin(), bytes.end());
}

TEST(SettingsForm, NoSettingsFileGivesTheDefaults) {
  testing::TempFolder dir;
  const SettingsStore store(dir.Path() / "Pixtrove.ini");
  // The second argument is the default GamePath, used when none is stored.
  const SettingsFormValues values = ReadSettingsForm(store, "/opt/pixtrove");
  EXPECT_EQ(values.GamePath, "/opt/pixtrove");
  EXPECT_EQ(values.ShowReport, 1);
  EXPECT_EQ(values.SaveOption, 2);
  EXPECT_EQ(values.SavePath, "");
  EXPECT_EQ(values.ZipName, "KaM Graphics.zip");
  EXPECT_EQ(values.SlideShow, 1);
  EXPECT_EQ(values.CycleCount, "");
  EXPECT_EQ(values.Delay, "100");
  EXPECT_EQ(values.Repeat, 1);
  EXPECT_EQ(values.FileFormat, GraphicFileFormat::kBmp);
}

TEST(SettingsForm, OptionsAndBoxesTakeTheLeadingNumberAndFallBackWhenItNamesNothing) {
  testing::TempFolder dir;
  const SettingsStore store(dir.Path() / "Pixtrove.ini");
  // The rows show the accepted ranges: SaveOption 1 to 3 with default 2, SlideShow 1 to 2 with
  // default 1, and Repeat 0 to 2 with default 1. The store keeps its file between rows, so each
  // row overwrites the previous row's three keys.
  const struct {
    const char* save_option;
    const char* slide_show;
    const char* repeat;
    int want_save, want_slide, want_repeat;
  } rows[] = {
      {"3", "2", "0", 3, 2, 0},
      {"1 ", " 2x", "2", 1, 2, 2},   // leading number taken; 2 is a greyed box
      {"4", "0", "7", 2, 1, 1},      // outside the buttons: the defaults
      {"abc", "-1", "x", 2, 1, 0},   // no number reads 0: a clear box, but no option 0
  };
  for (const auto& row : rows) {
    store.WriteSetting("SaveOption", row.save_option);
    store.WriteSetting("SlideShow", row.slide_show);
    store.WriteSetting("Repeat", row.repeat);
    const SettingsFormValues values = ReadSettingsForm(store, "/p");
    EXPECT_EQ(values.SaveOption, row.want_save) << row.save_option;
    EXPECT_EQ(values.SlideShow, row.want_slide) << row.slide_show;
    EXPECT_EQ(values.Repeat, row.want_repeat) << row.repeat;
  }
}

// Every field is set to something other than its default, including AlignSprites, so both the
// written text and the read-back show each value came through.
TEST(SettingsForm, WritesTheElevenKeysInTheirOrder) {
  testing::TempFolder dir;
  const SettingsStore store(dir.Path() / "Pixtrove.ini");
  SettingsFormValues values;
  values.GamePath = "/games/kam/";
  values.ShowReport = 0;
  values.SaveOption = 3;
  values.SavePath = "/tmp/out/";
  values.ZipName = "all.zip";
  values.SlideShow = 2;
  values.CycleCount = "12";
  values.Delay = "250";
  values.Repeat = 0;
  values.FileFormat = GraphicFileFormat::kPng;
  values.AlignSprites = 1;
  WriteSettingsForm(store, values);
  // The exact text fixes the key order (SavePath comes before SaveOption), the CRLF line endings
  // and FileFormat written as the word PNG.
  EXPECT_EQ(FileText(dir),
            "[Pixtrove]\r\nGamePath=/games/kam/\r\nShowReport=0\r\nSavePath=/tmp/out/\r\nSaveOption=3\r\n"
            "ZipName=all.zip\r\nCycleCount=12\r\nDelay=250\r\nRepeat=0\r\nSlideShow=2\r\nFileFormat=PNG\r\n"
            "AlignSprites=1\r\n");
  const SettingsFormValues back = ReadSettingsForm(store, "/p");
  EXPECT_EQ(back.AlignSprites, 1);
  EXPECT_EQ(back.SavePath, "/tmp/out/");
  EXPECT_EQ(back.SlideShow, 2);
  EXPECT_EQ(back.Repeat, 0);
  EXPECT_EQ(back.FileFormat, GraphicFileFormat::kPng);
}

// A name with no "." gets ".zip" appended; otherwise everything from the first "." is replaced, so
// an empty name, or one that starts with ".", becomes just ".zip".
TEST(SettingsForm, ZipNameCorrection) {
  const struct {
    const char* typed;
    const char* corrected;
  } rows[] = {
      {"graphics", "graphics.zip"},
      {"my.archive.ZIP", "my.zip"},           // the ending is compared letter case and all
      {"my.archive.zap", "my.zip"},           // from the first "." on
      {"KaM Graphics.zip", "KaM Graphics.zip"},
      {"", ".zip"},
      {".hidden", ".zip"},
  };
  for (const auto& row : rows) EXPECT_EQ(CorrectZipName(row.typed), row.corrected) << row.typed;
}

// The limit is 2000 inclusive. Leading spaces are skipped and trailing text is ignored, while
// negative or non-numeric input never counts as too long.
TEST(SettingsForm, DelayLimit) {
  EXPECT_FALSE(DelayTooLong("2000"));
  EXPECT_TRUE(DelayTooLong("2001"));
  EXPECT_TRUE(DelayTooLong(" 2500 ms"));
  EXPECT_FALSE(DelayTooLong("-5"));
  EXPECT_FALSE(DelayTooLong("fast"));
  EXPECT_TRUE(DelayTooLong("2000.4"));  // the number as typed, fraction and all
}

TEST(SettingsForm, SaveFolderQuestionAndSeparator) {
  LangTexts texts{};
  texts[119] = "Missing.";
  texts[121] = "will create it.";
  // The question is text 119, a CRLF, the program name, a space, then text 121.
  EXPECT_EQ(SaveFolderQuestion(texts), "Missing.\r\nPixtrove will create it.");
  // A separator is added only when the path lacks one, so calling it twice gives the same result.
  EXPECT_EQ(WithTrailingSeparator("/a/b"), std::string("/a/b") + kFolderSeparator);
  EXPECT_EQ(WithTrailingSeparator("/a/b/"), "/a/b/");
}

// CheckSaveFolder returns a state plus the path that blocks creation. A missing folder counts as
// makeable, however deep, when its nearest existing ancestor is writable.
TEST(SettingsForm, ASaveFolderIsAcceptedOnlyWhereItCanBeMade) {
  testing::TempFolder dir;
  dir.WriteText("file", "x");
  std::filesystem::create_directories(dir.Path() / "locked");
  // Everybody may write in the test's folder, nobody in "locked".
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  // The locked folder gets read and search rights for its owner and others but no write right.
  std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                          std::filesystem::perms::others_read |
                                                          std::filesystem::perms::others_exec);
  const std::string root = dir.Slashed();
  const struct {
    std::string folder;
    SaveFolderState state;
    std::string obstacle;
  } cases[] = {
      {root, SaveFolderState::kExists, ""},
      {root + "new/", SaveFolderState::kCanBeMade, ""},
      {root + "new/deeper/still/", SaveFolderState::kCanBeMade, ""},
      {root + "file/x/", SaveFolderState::kBlockedByFile, root + "file"},
      {"/etc/passwd/x/", SaveFolderState::kBlockedByFile, "/etc/passwd"},
      {root + "locked/new/", SaveFolderState::kNotWritable, root + "locked"},
  };
  // Root may write anywhere: the answers are those of an ordinary user.
  for (const auto& c : cases) {
    // The lambda returns 0 on a match, 1 for a wrong state and 2 for a wrong obstacle, so a
    // failure shows which part differed.
    const int wrong = testing::RunUnprivileged([&] {
      const SaveFolderAnswer answer = CheckSaveFolder(c.folder);
      if (answer.State != c.state) return 1;
      return answer.Obstacle.string() == c.obstacle ? 0 : 2;
    });
    EXPECT_EQ(wrong, 0) << c.folder;
  }

  LangTexts texts{};
  texts[kSlotSaveFolderIsFile] = "A file is in the way:";
  texts[kSlotSaveFolderNotWritable] = "No writing here:";
  // A refusal is the text for the state, a CRLF, then the obstacle path.
  EXPECT_EQ(SaveFolderRefusal(texts, {SaveFolderState::kBlockedByFile, "/etc/passwd"}),
            "A file is in the way:\r\n/etc/passwd");
  EXPECT_EQ(SaveFolderRefusal(texts, {SaveFolderState::kNotWritable, "/srv"}), "No writing here:\r\n/srv");
}

}  // namespace
}  // namespace pixtrove
