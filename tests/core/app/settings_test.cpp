/*
 * Tests SettingsStore, which reads and writes keys in the [Pixtrove] section of an INI file;
 * SettingsFilePath, which picks where that file lives; and LoadSettings, which turns stored keys
 * into Program fields. The store tests check that missing data reads as empty and that writes
 * rewrite the file with CRLF endings while keeping unrelated lines. They also check that a refused
 * write leaves the old file as it was. The LoadSettings tests use a Program fixture with a known
 * game path and a Graphics folder text. They cover defaults, save-path options, format parsing and
 * the clamping of slide-show numbers.
 */
#include "app/settings.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"

namespace pixtrove {
namespace {

using testing::TempFolder;
using testing::TestHost;

std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = testing::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A missing file, a missing section and a missing key all read as the same empty string.
TEST(SettingsStore, MissingFileSectionOrKeyReadsEmpty) {
  TempFolder dir;
  SettingsStore store(dir.Path() / "Pixtrove.ini");
  EXPECT_EQ(store.ReadSetting("GamePath"), "");
  dir.WriteText("Pixtrove.ini", "[Other]\r\nGamePath=/x/\r\n");
  EXPECT_EQ(store.ReadSetting("GamePath"), "");
  dir.WriteText("Pixtrove.ini", "[Pixtrove]\r\nDelay=5\r\n");
  EXPECT_EQ(store.ReadSetting("GamePath"), "");
  EXPECT_EQ(store.ReadSetting("delay"), "5");  // keys ignore letter case, as INI files do
}

// A rewritten key is replaced where it stands, and a new key goes at the end of the section.
TEST(SettingsStore, FirstWriteCreatesFileAndSection) {
  TempFolder dir;
  SettingsStore store(dir.Path() / "Pixtrove.ini");
  ASSERT_TRUE(store.WriteSetting("Language", "2"));
  EXPECT_EQ(ReadText(store.File()), "[Pixtrove]\r\nLanguage=2\r\n");
  ASSERT_TRUE(store.WriteSetting("Language", "1"));
  ASSERT_TRUE(store.WriteSetting("Delay", "100"));
  EXPECT_EQ(ReadText(store.File()), "[Pixtrove]\r\nLanguage=1\r\nDelay=100\r\n");
}

// The input uses LF endings and holds a same-named key in another section. Only Pixtrove's Delay
// changes, Repeat lands after the section's last line before the blank line, and every line is
// rewritten with CRLF.
TEST(SettingsStore, WriteKeepsEveryOtherLine) {
  TempFolder dir;
  dir.WriteText("Pixtrove.ini",
                "; written by hand\n"
                "[Window]\n"
                "Delay=7\n"
                "\n"
                "[Pixtrove]\n"
                "Unknown=keep me\n"
                "; a comment in the section\n"
                "Delay=100\n"
                "\n"
                "[Later]\n"
                "x=1\n");
  SettingsStore store(dir.Path() / "Pixtrove.ini");
  ASSERT_TRUE(store.WriteSetting("Delay", "250"));
  ASSERT_TRUE(store.WriteSetting("Repeat", "0"));
  EXPECT_EQ(ReadText(store.File()),
            "; written by hand\r\n"
            "[Window]\r\n"
            "Delay=7\r\n"
            "\r\n"
            "[Pixtrove]\r\n"
            "Unknown=keep me\r\n"
            "; a comment in the section\r\n"
            "Delay=250\r\n"
            "Repeat=0\r\n"
            "\r\n"
            "[Later]\r\n"
            "x=1\r\n");
  EXPECT_EQ(store.ReadSetting("Unknown"), "keep me");
}

TEST(SettingsStore, LongValuesComeBackWhole) {
  TempFolder dir;
  SettingsStore store(dir.Path() / "Pixtrove.ini");
  // The value is well over 300 characters, to show that reading does not cut it short.
  const std::string path = "/home/player/" + std::string(300, 'g') + "/KaM/";
  ASSERT_TRUE(store.WriteSetting("GamePath", path));
  EXPECT_EQ(store.ReadSetting("GamePath"), path);
}

// Mode 0555 forbids creating files in the folder. The final count of one entry shows that the
// failed write left no extra file behind.
TEST(SettingsStore, WriteIntoReadOnlyFolderLeavesTheOldFile) {
  TempFolder dir;
  const std::string before = "[Pixtrove]\r\nDelay=100\r\n";
  const auto file = dir.WriteText("ro/Pixtrove.ini", before);
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0555));
  std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));

  // The write runs unprivileged because root would ignore the folder mode; the child returns 1 if
  // the write claimed success.
  const int result = testing::RunUnprivileged([&] { return SettingsStore(file).WriteSetting("Delay", "999") ? 1 : 0; });
  EXPECT_EQ(result, 0) << "the write should have been refused";
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(SettingsFilePath, BesideTheProgramWhenWritable) {
  TempFolder dir;
  EXPECT_EQ(SettingsFilePath(dir.Path()), dir.Path() / "Pixtrove.ini");
  // The program folder is writable here, so the config folder is used only for a folder that does
  // not exist. The variable is unset afterwards so later tests see the default.
  setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
  EXPECT_EQ(SettingsFilePath("/nonexistent/folder"), dir.Path() / "config/Pixtrove/Pixtrove.ini");
  unsetenv("XDG_CONFIG_HOME");
}

class LoadSettingsTest : public ::testing::Test {
 protected:
  LoadSettingsTest() : program(host, dir.Path()) {
    // The default save path is GamePath followed by text 103 with the doubled separator collapsed,
    // giving /games/kam/Graphics/.
    program.LangText[103] = "/Graphics/";
    program.GamePath = "/games/kam/";
  }
  void Write(const char* key, const char* value) { program.Settings.WriteSetting(key, value); }

  TempFolder dir;
  TestHost host;
  Program program;
};

TEST_F(LoadSettingsTest, EmptyFileGivesTheDefaults) {
  // With 40 passed, the slide-show count defaults to 34, which is also the ceiling seen for larger
  // stored counts.
  LoadSettings(program, 40);
  EXPECT_TRUE(program.ShowReport);
  EXPECT_EQ(program.SavePath, "/games/kam/Graphics/");
  EXPECT_EQ(program.ZipName, "KaM Graphics.zip");
  EXPECT_EQ(program.SlideShowCount, 34);
  EXPECT_EQ(program.SlideShowDelay, 100);
  EXPECT_TRUE(program.SlideShowRepeat);
  EXPECT_EQ(program.FileFormat, GraphicFileFormat::kBmp);
}

TEST_F(LoadSettingsTest, FileFormatIsPngOnlyWhenTheKeySaysSo) {
  const struct {
    const char* stored;
    GraphicFileFormat format;
  } rows[] = {
      {"", GraphicFileFormat::kBmp},  // settings files from before the key
      {"BMP", GraphicFileFormat::kBmp},
      {"PNG", GraphicFileFormat::kPng},
      {"png", GraphicFileFormat::kPng},  // hand-edited
      {"GIF", GraphicFileFormat::kBmp},
  };
  for (const auto& row : rows) {
    // FileFormat is first set to the opposite of the expected result, so a pass proves that
    // LoadSettings set it rather than left it.
    program.FileFormat = row.format == GraphicFileFormat::kBmp ? GraphicFileFormat::kPng : GraphicFileFormat::kBmp;
    Write("FileFormat", row.stored);
    LoadSettings(program, 40);
    EXPECT_EQ(program.FileFormat, row.format) << '"' << row.stored << '"';
  }
}

TEST_F(LoadSettingsTest, SaveOptions) {
  Write("SaveOption", "1");
  LoadSettings(program, 40);
  // Option 1 puts Graphics/ under the program's own folder rather than under GamePath.
  EXPECT_EQ(program.SavePath, dir.Path().string() + "/Graphics/");

  Write("SaveOption", "3");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SavePath, "");  // option 3 with no SavePath stored
  Write("SavePath", "/elsewhere/");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SavePath, "/elsewhere/");

  Write("SaveOption", "9");  // unknown: keeps the previous value
  LoadSettings(program, 40);
  EXPECT_EQ(program.SavePath, "/elsewhere/");
}

TEST_F(LoadSettingsTest, SlideShowCountDelayAndFlags) {
  Write("SlideShow", "2");
  Write("CycleCount", "5");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SlideShowCount, 5);

  Write("CycleCount", "41");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SlideShowCount, 34);

  Write("CycleCount", "99999999999");  // hand-edited: clamped, then cut to the tree
  Write("Delay", "70000");
  Write("ShowReport", "2");  // a greyed check box
  Write("Repeat", "0");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SlideShowCount, 34);
  // The delay is clamped to 32767, the largest 16-bit signed value, and the negative delay below
  // is clamped to 0.
  EXPECT_EQ(program.SlideShowDelay, 32767);
  // A stored 2 reads as false for ShowReport, just as the stored 0 does for Repeat.
  EXPECT_FALSE(program.ShowReport);
  EXPECT_FALSE(program.SlideShowRepeat);

  Write("Delay", "-20");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SlideShowDelay, 0);
}

}  // namespace
}  // namespace pixtrove
