// The platform layer as each system has it: names beyond ASCII, read-only
// files, folder separators and the places of a portable and an installed
// copy. The same tests run on Linux and, cross-built, on Windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/base/file_io.h"
#include "core/base/path_text.h"
#include "core/base/platform.h"
#include "core/base/program_places.h"
#include "core/base/settings.h"
#include "core/scan/check_path.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

// Polish, German, Japanese and Chinese letters, and one beyond the Basic
// Multilingual Plane (a UTF-16 surrogate pair on Windows).
const std::vector<std::string> kNames = {"Zażółć gęślą jaźń.bmp", "Größe Übel.txt", "東京の地図.png", "游戏 🎨.zip"};

TEST(Platform, NamesBeyondAsciiAreWrittenListedAndReadAsTheirUtf8) {
  const testing::TempFolder dir;
  const fs::path folder = dir.Path() / PathFromText("Ordner ąę 出力");
  CreateFolder(folder);
  for (const std::string& name : kNames) {
    EXPECT_EQ(PathText(PathFromText(name)), name);
    WriteFileAtomically(folder / PathFromText(name), std::string_view(name));
  }
  std::vector<std::string> listed = FolderEntries(folder);
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = kNames;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (const std::string& name : kNames) {
    const fs::path path = PathFromText(PathText(folder) + kFolderSeparator + name);
    EXPECT_TRUE(FileExists(path)) << name;
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), name);
  }
}

TEST(Platform, AReplacedFileIsReplacedWholeAndNoTemporaryStaysBehind) {
  const testing::TempFolder dir;
  const fs::path target = dir.Path() / PathFromText("Größe.ini");
  WriteFileAtomically(target, "first", Durability::kSynced);
  WriteFileAtomically(target, "second, longer", Durability::kSynced);
  const std::vector<uint8_t> bytes = ReadWholeFile(target);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second, longer");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Größe.ini"});
}

TEST(Platform, AFileWithoutWritePermissionIsWriteProtected) {
  // On Windows, taking every write permission away sets the read-only
  // attribute; elsewhere it clears the permission bits.
  const testing::TempFolder dir;
  const fs::path file = dir.WriteText("kept.ini", "x");
  EXPECT_FALSE(IsWriteProtected(file));
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(IsWriteProtected(file));
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(IsWriteProtected(file));
  EXPECT_FALSE(IsWriteProtected(dir.Path() / "missing.ini"));
}

TEST(Platform, AFolderPathEndsWithOneSeparatorOfTheSystem) {
  const std::string sep(1, kFolderSeparator);
  struct Case {
    std::string folder, kept;
  };
  std::vector<Case> cases = {{"", sep}, {"/a/b", "/a/b" + sep}, {"/a/b/", "/a/b/"}, {"Größe", "Größe" + sep}};
#ifdef _WIN32
  // A drive, a backslash already there, a share of another machine.
  cases.push_back({"C:\\Games\\KaM", "C:\\Games\\KaM\\"});
  cases.push_back({"C:\\Games\\KaM\\", "C:\\Games\\KaM\\"});
  cases.push_back({"\\\\server\\share\\KaM", "\\\\server\\share\\KaM\\"});
  EXPECT_TRUE(IsFolderSeparator('\\'));
#else
  // A backslash is a letter of a name here.
  cases.push_back({"a\\", "a\\/"});
  EXPECT_FALSE(IsFolderSeparator('\\'));
#endif
  for (const Case& c : cases) EXPECT_EQ(WithTrailingSeparator(c.folder), c.kept) << c.folder;
}

TEST(Platform, AGameFolderIsFoundHoweverItsPathIsSpelt) {
  const testing::TempFolder dir;
  testing::MakeMinimalGameFolder(dir);
  Catalog catalog;
  FillCatalog(catalog);
  std::vector<std::string> spellings = {PathText(dir.Path()), PathText(dir.Path()) + "/"};
#ifdef _WIN32
  // Backslashes throughout, forward slashes, and a drive letter in either
  // case.
  std::string backslashed = PathText(dir.Path().lexically_normal().make_preferred());
  spellings.push_back(backslashed + "\\");
  std::string forward = backslashed;
  std::replace(forward.begin(), forward.end(), '\\', '/');
  spellings.push_back(forward);
  std::string lower_drive = backslashed;
  lower_drive[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower_drive[0])));
  spellings.push_back(lower_drive);
#endif
  for (const std::string& spelling : spellings) {
    const std::optional<GameFolderChoice> choice = AcceptGameFolder(catalog, spelling + kFolderSeparator + "Data");
    ASSERT_TRUE(choice) << spelling;
    EXPECT_TRUE(IsFolderSeparator(choice->Path.back())) << spelling;
    EXPECT_FALSE(IsFolderSeparator(choice->Path[choice->Path.size() - 2])) << spelling;
  }
}

TEST(Platform, APortableCopyKeepsItsSettingsBesideItself) {
  const testing::TempFolder dir;
  EXPECT_FALSE(IsInstalledCopy(dir.Path()));
  EXPECT_EQ(SettingsFilePath(dir.Path()), dir.Path() / kSettingsFileName);
  EXPECT_EQ(ProgramFolderForSaves(dir.Path()), dir.Path());
}

#ifdef _WIN32
TEST(Platform, ACopyInProgramFilesUsesTheUsersAppDataFolders) {
  const fs::path programs = EnvironmentPath("ProgramFiles");
  ASSERT_FALSE(programs.empty());
  // Writable or not (under Wine it is), Program Files belongs to the machine.
  const fs::path folder = testing::MakeTemporaryFolder(programs, "Pixtrove-test-");
  const fs::path app_data = EnvironmentPath("APPDATA");
  const fs::path local_app_data = EnvironmentPath("LOCALAPPDATA");
  ASSERT_FALSE(app_data.empty());
  ASSERT_FALSE(local_app_data.empty());
  EXPECT_TRUE(InSystemProgramsFolder(folder));
  EXPECT_TRUE(IsInstalledCopy(folder));
  EXPECT_EQ(SettingsFilePath(folder), app_data / "Pixtrove" / kSettingsFileName);
  EXPECT_EQ(ProgramFolderForSaves(folder), local_app_data / "Pixtrove");
  EXPECT_FALSE(InSystemProgramsFolder(app_data));
  fs::remove_all(folder);
}
#endif

}  // namespace
}  // namespace pixtrove
