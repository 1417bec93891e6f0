/*
 * Tests SettingsStore, which reads and writes keys of the "[Pixtrove]" section of an INI file. A
 * write keeps every other line, ends every line with CR LF, and leaves the old file whole when it
 * cannot write. The same file also tests where SettingsFilePath and ProgramFolderForSaves place
 * files for portable and installed copies, and how LoadSettings turns stored keys into Program
 * fields. The opens counter, the environment helper and the LoadSettings tests are POSIX-only.
 */
#include "core/app/load_settings.h"
#include "core/base/settings.h"

#ifndef _WIN32
#include <pwd.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/base/program_places.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"
#include "core/app/settings_form.h"

namespace pixtrove {
namespace {

using testing::TempFolder;
using testing::TestHost;

// testing::ReadBytes is used so the file's bytes, CR LF included, are compared exactly.
std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = testing::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Only the "[Pixtrove]" section counts: the same key under "[Other]" reads empty.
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

// A new key goes at the end of the section. A key that already exists has its value replaced in
// place, so Language stays before Delay.
TEST(SettingsStore, FirstWriteCreatesFileAndSection) {
  TempFolder dir;
  SettingsStore store(dir.Path() / "Pixtrove.ini");
  store.WriteSetting("Language", "2");
  EXPECT_EQ(ReadText(store.File()), "[Pixtrove]\r\nLanguage=2\r\n");
  store.WriteSetting("Language", "1");
  store.WriteSetting("Delay", "100");
  EXPECT_EQ(ReadText(store.File()), "[Pixtrove]\r\nLanguage=1\r\nDelay=100\r\n");
}

TEST(SettingsStore, WriteKeepsEveryOtherLine) {
  TempFolder dir;
  // The lines end in LF here, so the expected result also shows that a write converts every line
  // to CR LF.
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
  // The new key Repeat goes after the section's last line, before the blank line that ends it.
  // Delay under "[Window]" is not touched.
  store.WriteSetting("Delay", "250");
  store.WriteSetting("Repeat", "0");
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
  // This value is over 300 characters long, and it must still come back unchanged.
  const std::string path = "/home/player/" + std::string(300, 'g') + "/KaM/";
  store.WriteSetting("GamePath", path);
  EXPECT_EQ(store.ReadSetting("GamePath"), path);
}

// The file itself is writable (0644), but its folder (0555) forbids new entries. The write is
// still refused, and the folder keeps exactly one entry, so nothing such as a temporary file is
// left behind. RunUnprivileged is used because root ignores permission bits.
TEST(SettingsStore, WriteIntoReadOnlyFolderLeavesTheOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder made read-only by its permission bits; Windows ignores the read-only attribute of folders";
#endif
  TempFolder dir;
  const std::string before = "[Pixtrove]\r\nDelay=100\r\n";
  const auto file = dir.WriteText("ro/Pixtrove.ini", before);
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0555));
  std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));

  const int result = testing::RunUnprivileged([&] {
    SettingsStore(file).WriteSetting("Delay", "999");
    // The child process reports 0 only if the old value is still what a fresh store reads.
    return SettingsStore(file).ReadSetting("Delay") == "100" ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "the write should have been refused";
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

namespace fs = std::filesystem;

// Writing through a link keeps the link and writes its target, and the target keeps its 0600 mode.
// A dangling link creates the target in the existing dotfiles folder. A loop of links writes
// nothing and adds no entry.
TEST(SettingsStore, WritesThroughASymbolicLinkAndKeepsTheMode) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which Windows grants only to administrators";
#endif
  TempFolder dir;
  const auto target = dir.WriteText("dotfiles/pixtrove.ini", "[Pixtrove]\r\nDelay=100\r\n");
  fs::permissions(target, fs::perms(0600));
  fs::create_symlink("dotfiles/pixtrove.ini", dir.Path() / "Pixtrove.ini");
  SettingsStore store(dir.Path() / "Pixtrove.ini");

  store.WriteSetting("Delay", "250");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "Pixtrove.ini"));
  EXPECT_EQ(ReadText(target), "[Pixtrove]\r\nDelay=250\r\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
  EXPECT_EQ(store.ReadSetting("Delay"), "250");

  // A link whose target does not exist yet creates it.
  fs::create_symlink("dotfiles/new.ini", dir.Path() / "New.ini");
  SettingsStore(dir.Path() / "New.ini").WriteSetting("Repeat", "0");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "New.ini"));
  EXPECT_EQ(ReadText(dir.Path() / "dotfiles/new.ini"), "[Pixtrove]\r\nRepeat=0\r\n");

  // Links in a circle lead nowhere: nothing is written.
  fs::create_symlink("B.ini", dir.Path() / "A.ini");
  fs::create_symlink("A.ini", dir.Path() / "B.ini");
  const auto entries_before = std::distance(fs::directory_iterator(dir.Path()), {});
  SettingsStore(dir.Path() / "A.ini").WriteSetting("Delay", "1");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "A.ini"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "B.ini"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), entries_before);
}

// This test is not run through RunUnprivileged. Under root, which could write a 0444 file, the
// unchanged content shows that the store declines to write a read-only file on its own. The mode
// is not changed either.
TEST(SettingsStore, ReadOnlyFileIsLeftAloneEvenByRoot) {
  TempFolder dir;
  const std::string before = "[Pixtrove]\r\nDelay=100\r\n";
  const auto file = dir.WriteText("Pixtrove.ini", before);
  fs::permissions(file, fs::perms(0444));
  SettingsStore store(file);
  store.WriteSetting("Delay", "999");
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(store.ReadSetting("Delay"), "100");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
}

TEST(SettingsStore, ByteOrderMarkIsSkippedAndKept) {
  TempFolder dir;
  // The UTF-8 byte order mark is skipped on reading, so the section header is still found, and it
  // is written back at the start of the file.
  const auto file = dir.WriteText("Pixtrove.ini", "\xEF\xBB\xBF[Pixtrove]\r\nDelay=5\r\n");
  SettingsStore store(file);
  EXPECT_EQ(store.ReadSetting("Delay"), "5");
  store.WriteSetting("Repeat", "0");
  EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF[Pixtrove]\r\nDelay=5\r\nRepeat=0\r\n");
}

// The limit is inclusive: a file of exactly kMaxSettingsFileLength bytes is read and written. One
// byte more reads as empty and is left byte for byte. The padding is ';', a comment, so the
// shorter file stays valid INI.
TEST(SettingsStore, FileOverOneMegabyteIsUnreadableAndNotOverwritten) {
  for (const uint64_t length : {kMaxSettingsFileLength, kMaxSettingsFileLength + 1}) {
    SCOPED_TRACE(length);
    TempFolder dir;
    std::string text = "[Pixtrove]\r\nDelay=5\r\n";
    text.resize(length, ';');
    const auto file = dir.WriteText("Pixtrove.ini", text);
    SettingsStore store(file);
    const bool readable = length <= kMaxSettingsFileLength;
    EXPECT_EQ(store.ReadSetting("Delay"), readable ? "5" : "");
    store.WriteSetting("Repeat", "0");
    // Written, the file has grown past the limit itself: look at its end.
    EXPECT_EQ(ReadText(file).ends_with("Repeat=0\r\n"), readable);
    if (!readable) {
      EXPECT_EQ(ReadText(file), text);
    }
  }
}

// Counting opens needs inotify: Linux only.
#ifndef _WIN32
// How often the file was opened while work ran.
int CountOpens(const fs::path& file, const std::function<void()>& work) {
  // The watch is on the file itself, so it must already exist; if inotify cannot be set up, the
  // function returns -1. Events are counted only after work has finished.
  const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watcher < 0 || inotify_add_watch(watcher, file.c_str(), IN_OPEN) < 0) return -1;
  work();
  int opens = 0;
  alignas(inotify_event) char buffer[4096];
  ssize_t n = 0;
  // With IN_NONBLOCK, read fails instead of waiting once the queue is empty, which ends the loop.
  while ((n = read(watcher, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & IN_OPEN) ++opens;
      // Events vary in length: each is the fixed header plus len bytes of name. The buffer is
      // aligned so the cast to inotify_event is valid.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watcher);
  return opens;
}

TEST(SettingsStore, ALoadReadsTheFileOnce) {
  TempFolder dir;
  TestHost host;
  Program program(host, dir.Path());
  // This write creates the file, so CountOpens has a file to watch.
  program.Settings.WriteSetting("SlideShow", "2");
  // Each call opens the file once although it reads many keys.
  EXPECT_EQ(CountOpens(program.Settings.File(), [&] { LoadSettings(program, 40); }), 1);
  EXPECT_EQ(CountOpens(program.Settings.File(), [&] { ReadSettingsForm(program.Settings, "/"); }), 1);
}

#endif

// A store with an empty path reads every key as empty and drops every write.
TEST(SettingsStore, WithoutAFileEveryKeyReadsEmptyAndNothingIsWritten) {
  SettingsStore store{fs::path()};
  EXPECT_EQ(store.ReadSetting("Delay"), "");
  store.WriteSetting("Delay", "5");
  EXPECT_EQ(store.ReadSetting("Delay"), "");
}

// The XDG folders and the password database are POSIX's; the Windows
// places are tested in platform_test.
#ifndef _WIN32
// Sets or clears environment variables for the life of the object.
class Environment {
 public:
  // The previous value, or its absence, is saved before the new one is applied.
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value);
  }
  ~Environment() {
    // Values are restored in reverse order, so a name set twice, like HOME in the next test, ends
    // with the value it had first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
  }

 private:
  static void Apply(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// When HOME is unset, HomeFolder falls back to the password database, and the XDG defaults
// ".config" and ".local/share" are built under that folder. A program folder that does not exist
// gives these user places.
TEST(ProgramPlaces, WithoutHomeTheUsersOwnFolderFromThePasswordDatabase) {
  Environment environment;
  environment.Set("HOME", std::nullopt);
  environment.Set("XDG_CONFIG_HOME", std::nullopt);
  environment.Set("XDG_DATA_HOME", std::nullopt);
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  const fs::path home = user->pw_dir;
  EXPECT_EQ(HomeFolder(), home);
  EXPECT_EQ(SettingsFilePath("/nonexistent/folder"), home / ".config/Pixtrove/Pixtrove.ini");
  EXPECT_EQ(ProgramFolderForSaves("/nonexistent/folder"), home / ".local/share/Pixtrove");

  // A relative HOME names no folder either.
  environment.Set("HOME", "relative/home");
  EXPECT_EQ(HomeFolder(), home);
}

// The three layouts differ only in what is beside bin: a "Language" folder, a
// "share/pixtrove/Language" folder above, or a "Pixtrove.ini" file. Only the second counts as
// installed and uses the XDG folders.
TEST(ProgramPlaces, InstalledCopiesKeepTheirFilesInTheUsersFolders) {
  TempFolder dir;
  Environment environment;
  environment.Set("XDG_CONFIG_HOME", (dir.Path() / "config").string());
  environment.Set("XDG_DATA_HOME", (dir.Path() / "data").string());
  const fs::path config_file = dir.Path() / "config/Pixtrove/Pixtrove.ini";
  const fs::path data = dir.Path() / "data/Pixtrove";

  // The build tree and an unpacked copy: their own folder, writable, with the
  // language files beside the program.
  const fs::path build = dir.Path() / "build/bin";
  fs::create_directories(build / "Language");
  // An installation, as root runs it: bin beside share/pixtrove, both writable.
  const fs::path installed = dir.Path() / "usr/local/bin";
  fs::create_directories(installed);
  fs::create_directories(dir.Path() / "usr/local/share/pixtrove/Language");
  // An installation that a settings file beside the program makes portable.
  const fs::path portable = dir.Path() / "opt/bin";
  fs::create_directories(portable);
  fs::create_directories(dir.Path() / "opt/share/pixtrove");
  dir.WriteText("opt/bin/Pixtrove.ini", "");

  struct Case {
    const char* what;
    fs::path folder;
    bool installed;
  };
  for (const Case& c : {Case{"build tree", build, false}, Case{"installed", installed, true},
                        Case{"portable installation", portable, false}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsInstalledCopy(c.folder), c.installed);
    EXPECT_EQ(SettingsFilePath(c.folder), c.installed ? config_file : c.folder / "Pixtrove.ini");
    EXPECT_EQ(ProgramFolderForSaves(c.folder), c.installed ? data : c.folder);
  }

  // Save option 1 of an installed program: the user's data folder.
  TestHost host;
  Program program(host, installed);
  program.LangText[103] = "/Graphics/";
  program.Settings.WriteSetting("SaveOption", "1");
  ASSERT_EQ(program.Settings.ReadSetting("SaveOption"), "1");
  EXPECT_TRUE(fs::exists(config_file));
  LoadSettings(program, 40);
  // The save sub-folder from slot 103 is appended to the user's data folder.
  EXPECT_EQ(program.SavePath, data.string() + "/Graphics/");
  EXPECT_TRUE(fs::is_empty(installed));
}

TEST(SettingsFilePath, BesideTheProgramWhenWritable) {
  TempFolder dir;
  EXPECT_EQ(SettingsFilePath(dir.Path()), dir.Path() / "Pixtrove.ini");
  // This setting is not made through Environment, so it is undone by hand at the end.
  setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
  EXPECT_EQ(SettingsFilePath("/nonexistent/folder"), dir.Path() / "config/Pixtrove/Pixtrove.ini");
  unsetenv("XDG_CONFIG_HOME");
}

// The fixture gives save option 1 a base in the program folder and option 2 a base in GamePath,
// with slot 103 as the sub-folder. Each Write goes straight to the settings file.
class LoadSettingsTest : public ::testing::Test {
 protected:
  LoadSettingsTest() : program(host, dir.Path()) {
    program.LangText[103] = "/Graphics/";
    program.GamePath = "/games/kam/";
  }
  void Write(const char* key, const char* value) { program.Settings.WriteSetting(key, value); }

  TempFolder dir;
  TestHost host;
  Program program;
};

// With no keys, the save path is the game folder plus slot 103. The slash that GamePath already
// ends with is not doubled.
TEST_F(LoadSettingsTest, EmptyFileGivesTheDefaults) {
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
    // The field is first set to the other format, so each row proves that LoadSettings set it
    // rather than left it.
    program.FileFormat = row.format == GraphicFileFormat::kBmp ? GraphicFileFormat::kPng : GraphicFileFormat::kBmp;
    Write("FileFormat", row.stored);
    LoadSettings(program, 40);
    EXPECT_EQ(program.FileFormat, row.format) << '"' << row.stored << '"';
  }
}

// Option 1 adds slot 103 to the program folder with its leading slash. Option 3 takes the stored
// SavePath, empty if none. An unknown option leaves SavePath as it was.
TEST_F(LoadSettingsTest, SaveOptions) {
  Write("SaveOption", "1");
  LoadSettings(program, 40);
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

TEST_F(LoadSettingsTest, TheSaveFolderNameOfALanguageStaysOneFolder) {
  // The sub-folder's name comes from the language file; whatever it says,
  // it names one folder below the program's or the game's folder.
  struct Case { const char* text; const char* option1; const char* option2; };
  // The slashes at both ends are kept and each slash inside becomes an underscore. A "." or ".."
  // segment turns into the same number of underscores. Option 2 drops the leading slash, because
  // GamePath already ends with one.
  for (const Case& c : {Case{"/../../etc/", "/.._.._etc/", ".._.._etc/"},
                        Case{"/../", "/__/", "__/"},
                        Case{"/./", "/_/", "_/"}}) {
    SCOPED_TRACE(c.text);
    program.LangText[103] = c.text;
    Write("SaveOption", "1");
    LoadSettings(program, 40);
    EXPECT_EQ(program.SavePath, dir.Path().string() + c.option1);
    Write("SaveOption", "2");
    LoadSettings(program, 40);
    EXPECT_EQ(program.SavePath, std::string("/games/kam/") + c.option2);
  }
}

// With 40 passed to LoadSettings, a stored count of 5 is kept. A count of 41, or the clamped huge
// value, gives 34, the same as the default.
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
  // A Delay of 70000 is clamped to 32767, and -20 is clamped to 0. A ShowReport of "2" reads as
  // false.
  EXPECT_EQ(program.SlideShowDelay, 32767);
  EXPECT_FALSE(program.ShowReport);
  EXPECT_FALSE(program.SlideShowRepeat);

  Write("Delay", "-20");
  LoadSettings(program, 40);
  EXPECT_EQ(program.SlideShowDelay, 0);
}

#endif

}  // namespace
}  // namespace pixtrove
