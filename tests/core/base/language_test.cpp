/*
 * Tests how a language is read into a Program: ReadLanguage looks for "Language/<name>.lng" in the
 * Program's data folders, fills LangText and sets HelpFile, and EncodeLanguageLine and
 * DecodeLanguageLine convert each text to and from shifted code-page bytes. Each test program gets
 * a TempFolder as its only data folder, and a TestHost that collects the errors shown to the user.
 * A failed read is traced slot by slot to show that none of its text is applied. The last tests
 * cover start-up: how InitProgram turns the stored "Language" setting into LanguageIndex, and how
 * ChooseLanguage keeps the language in use when the new one cannot be read.
 */
#include "core/base/language.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "core/app/read_language.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::TempFolder;
using testing::TestHost;

// A language file whose slot k reads "<prefix>k", with the given number of lines.
std::string LanguageFile(const std::string& prefix, int lines) {
  // Each text is stored through EncodeLanguageLine and ends with CR LF, as in the shipped files.
  // For example, prefix "e" with 3 lines gives the slots "e0", "e1" and "e2".
  std::string file;
  for (int k = 0; k < lines; ++k) file += EncodeLanguageLine(prefix + std::to_string(k)) + "\r\n";
  return file;
}

// Members are built in the order they are declared. dir and host therefore exist before program's
// constructor takes them, and the data folders are narrowed to dir so that no other folder can
// supply a file.
class ReadLanguageTest : public ::testing::Test {
 protected:
  ReadLanguageTest() : program(host, dir.Path()) { program.DataFolders = {dir.Path()}; }
  TempFolder dir;
  TestHost host;
  Program program;
};

// One line more than kLangTextCount is read without error and the extra line is dropped. Slot 133
// is filled from the file ("e133"), so kLangTextCount covers it.
TEST_F(ReadLanguageTest, ReadsEverySlotAndIgnoresMore) {
  dir.WriteText("Language/English.lng", LanguageFile("e", kLangTextCount + 1));
  dir.WriteText("Help/Pixtrove_English.html", "<html></html>");
  ReadLanguage(program, "English");
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_EQ(program.LangText[0], "e0");
  EXPECT_EQ(program.LangText[132], "e132");
  EXPECT_EQ(program.LangText[133], "e133");
  // HelpFile is chosen by the language name, "Help/Pixtrove_<name>.html", under the data folder.
  EXPECT_EQ(program.HelpFile, dir.Path() / "Help/Pixtrove_English.html");
}

// A 133-line file is accepted. The slots after it get fixed English text, which overwrites what
// the previous language left there: slot 133 becomes "File format".
TEST_F(ReadLanguageTest, AFileOfTheFirstReleaseIsCompleteAndTheAddedSlotsAreEnglish) {
  dir.WriteText("Language/Deutsch.lng", LanguageFile("d", 133));
  program.LangText[133] = "from an earlier language";
  ReadLanguage(program, "Deutsch");
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_EQ(program.LangText[132], "d132");
  EXPECT_EQ(program.LangText[133], "File format");

  // One line short of the first release's slots is still a broken file.
  dir.WriteText("Language/Nederlands.lng", LanguageFile("n", 132));
  // Because the previous read succeeded, this error shows that 132 lines fall below the accepted
  // minimum and are reported as kErrInputPastEnd.
  ReadLanguage(program, "Nederlands");
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].Number, kErrInputPastEnd);
}

// Deutsch.lng holds slots 0 to 99, but slot 99 still reads "e99" after the failure. The read
// commits nothing until the whole file is good, and it also leaves HelpFile alone even though a
// Deutsch help file exists.
TEST_F(ReadLanguageTest, ShortFileChangesNoTextAndNoHelpFile) {
  dir.WriteText("Language/English.lng", LanguageFile("e", 133));
  dir.WriteText("Language/Deutsch.lng", LanguageFile("d", 100));
  dir.WriteText("Help/Pixtrove_Deutsch.html", "<html></html>");
  ReadLanguage(program, "English");
  const auto english_help = program.HelpFile;

  ReadLanguage(program, "Deutsch");
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "modGeneral_ReadLanguage");
  EXPECT_EQ(host.Errors[0].Number, kErrInputPastEnd);
  EXPECT_EQ(program.LangText[99], "e99");
  EXPECT_EQ(program.LangText[100], "e100");
  EXPECT_EQ(program.HelpFile, english_help);
}

TEST_F(ReadLanguageTest, MissingFilesAndBadCharacters) {
  ReadLanguage(program, "Nederlands");
  ASSERT_EQ(host.Errors.size(), 1u);
  // Not even the Language folder is there.
  EXPECT_EQ(host.Errors[0].Number, kErrPathNotFound);
  // Before any language is read the report is in English.
  EXPECT_EQ(host.Errors[0].Text.rfind("The language file could not be read.\r\n", 0), 0u);

  // A help file of its own is optional: English stands in.
  dir.WriteText("Language/Nederlands.lng", LanguageFile("n", 133));
  // The fallback is the English help path even though no Help folder exists in dir, so the path is
  // set without checking that the file is there.
  ReadLanguage(program, "Nederlands");
  EXPECT_EQ(program.HelpFile, dir.Path() / "Help/Pixtrove_English.html");

  // A stored code below the shift (here a 0 byte in slot 2) stops the reading.
  std::string bad = LanguageFile("x", 133);
  // The first match of the encoded "x2" is the start of slot 2, because the lines before it are
  // "x0" and "x1". Overwriting that byte with 0 puts a code below the shift into that slot.
  bad[bad.find(EncodeLanguageLine("x2"))] = '\0';
  dir.WriteText("Language/Bad.lng", bad);
  ReadLanguage(program, "Bad");
  // A second error is added to the first. Slot 1 keeps "n1" although it came before the bad line,
  // so nothing of the broken file is applied.
  EXPECT_EQ(host.Errors.size(), 2u);
  EXPECT_EQ(program.LangText[1], "n1");
  EXPECT_EQ(program.LangText[2], "n2");
}

// Without a code page, encoding uses Windows-1252. Every refusal throws std::invalid_argument: a
// character outside the code page, one whose raised code does not fit in a byte (the ÿ case), or a
// control character such as tab.
TEST(LanguageEncoding, RoundTripsWindows1252AndRefusesTheRest) {
  const std::string text = "Übersicht – «Grüße» € ÿ";
  EXPECT_THROW(EncodeLanguageLine(text), std::invalid_argument);  // ÿ cannot be raised
  const std::string storable = "Übersicht – «Grüße» €";
  EXPECT_EQ(DecodeLanguageLine(EncodeLanguageLine(storable)), storable);
  // An ASCII letter becomes one byte, its own code plus kLanguageShift.
  EXPECT_EQ(EncodeLanguageLine("A"), std::string(1, static_cast<char>('A' + kLanguageShift)));
  EXPECT_THROW(EncodeLanguageLine("ł"), std::invalid_argument);  // not in Windows-1252
  EXPECT_THROW(EncodeLanguageLine("a\tb"), std::invalid_argument);  // would be stored as LF
}

// LanguageCodePage picks Windows-1250 only for "Polski" among the names checked here. Each stored
// byte is the letter's Windows-1250 byte plus kLanguageShift; for example "ł" is stored as 0xB3 +
// kLanguageShift.
TEST(LanguageEncoding, PolishLettersRoundTripThroughWindows1250) {
  EXPECT_EQ(LanguageCodePage("Polski"), CodePage::Windows1250);
  EXPECT_EQ(LanguageCodePage("Deutsch"), CodePage::Windows1252);
  EXPECT_EQ(LanguageCodePage("English"), CodePage::Windows1252);

  // Every letter of the Polish alphabet beyond ASCII, with its Windows-1250 byte.
  const struct {
    const char* letter;
    uint8_t byte;
  } letters[] = {{"ą", 0xB9}, {"ć", 0xE6}, {"ę", 0xEA}, {"ł", 0xB3}, {"ń", 0xF1}, {"ó", 0xF3},
                 {"ś", 0x9C}, {"ź", 0x9F}, {"ż", 0xBF}, {"Ą", 0xA5}, {"Ć", 0xC6}, {"Ę", 0xCA},
                 {"Ł", 0xA3}, {"Ń", 0xD1}, {"Ó", 0xD3}, {"Ś", 0x8C}, {"Ź", 0x8F}, {"Ż", 0xAF}};
  for (const auto& l : letters) {
    const std::string stored = EncodeLanguageLine(l.letter, CodePage::Windows1250);
    EXPECT_EQ(stored, std::string(1, static_cast<char>(l.byte + kLanguageShift))) << l.letter;
    EXPECT_EQ(DecodeLanguageLine(stored, CodePage::Windows1250), l.letter);
  }
  // Typographic quotes and the en dash also round-trip in Windows-1250, together with the Polish
  // letters.
  const std::string sentence = "Zapisz grafikę „Obraz 0042” – żółć";
  EXPECT_EQ(DecodeLanguageLine(EncodeLanguageLine(sentence, CodePage::Windows1250), CodePage::Windows1250),
            sentence);
  // The same bytes read as Windows-1252 are other letters: "ł" (0xB3) is "³".
  EXPECT_EQ(DecodeLanguageLine(EncodeLanguageLine("ł", CodePage::Windows1250)), "³");
}

// ReadLanguage decodes by the file's name: the same bytes read as Windows-1252 would not give back
// "ł".
TEST_F(ReadLanguageTest, PolishFileIsReadInWindows1250) {
  std::string file;
  for (int k = 0; k < kLangTextCount; ++k) {
    file += EncodeLanguageLine("Zapisz wszystkie ł" + std::to_string(k), CodePage::Windows1250) + "\r\n";
  }
  dir.WriteText("Language/Polski.lng", file);
  ReadLanguage(program, "Polski");
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_EQ(program.LangText[10], "Zapisz wszystkie ł10");
}

// A stored value is taken when it is a number, with surrounding spaces allowed (" 1 " gives 1),
// and names a language of the menu. Empty, non-numeric, negative, overflowing or too-high values
// ("7") give index 0. InitProgram also resets the palette to 2, marks no scan as loaded and fills
// the catalog.
TEST(InitProgram, LanguageIndexFromTheSettings) {
  const struct {
    const char* stored;
    int index;
  } cases[] = {{"", 0}, {"2", 2}, {"3", 3}, {" 1 ", 1}, {"7", 0}, {"-1", 0}, {"99999999", 0}, {"x", 0}};
  for (const auto& c : cases) {
    TempFolder dir;
    TestHost host;
    Program program(host, dir.Path());
    program.DataFolders = {dir.Path()};
    // Every language of the menu can be read: the index stands as stored.
    for (int index = 0; index < static_cast<int>(kLanguageMenuCaptions.size()); ++index) {
      // Each case gets a fresh TempFolder, so neither the files nor the stored setting carry over
      // from the previous case.
      dir.WriteText("Language/" + LanguageName(index) + ".lng", LanguageFile("t", kLangTextCount));
    }
    program.Settings.WriteSetting("Language", c.stored);
    InitProgram(program);
    EXPECT_EQ(program.LanguageIndex, c.index) << '"' << c.stored << '"';
    EXPECT_EQ(program.viewer.CurrentPalette, 2);
    EXPECT_FALSE(program.ScanLoaded);
    EXPECT_EQ(program.catalog.KnownFiles[54].FileName, "DemoH.lbm");
  }
  EXPECT_EQ(LanguageName(2), "Nederlands");
  EXPECT_EQ(LanguageName(3), "Polski");
}

// Only a complete Deutsch.lng keeps index 1. A file that stops after 40 lines, or no file, leaves
// English and produces exactly one problem.
TEST(InitProgram, AStoredLanguageThatCannotBeReadLeavesTheProgramInEnglish) {
  const struct {
    const char* fault;
    int german_lines;  // 0: no Deutsch.lng at all
    int index;
    size_t problems;
  } cases[] = {
      {"a complete file", kLangTextCount, 1, 0},
      {"a file that breaks off", 40, 0, 1},
      {"no file", 0, 0, 1},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    TestHost host;
    Program program(host, dir.Path());
    program.DataFolders = {dir.Path()};
    dir.WriteText("Language/English.lng", LanguageFile("e", kLangTextCount));
    if (c.german_lines > 0) dir.WriteText("Language/Deutsch.lng", LanguageFile("d", c.german_lines));
    program.Settings.WriteSetting("Language", "1");

    // InitProgram hands its problems back to the caller instead of reporting them to the host.
    const Problems problems = InitProgram(program);
    EXPECT_EQ(program.LanguageIndex, c.index) << c.fault;
    EXPECT_EQ(problems.ReportCount(), c.problems) << c.fault;
    EXPECT_EQ(program.LangText[10], c.index == 1 ? "d10" : "e10") << c.fault;
    // Nothing is shown from inside: the front end shows the problems once
    // its splash is gone.
    EXPECT_TRUE(host.Errors.empty()) << c.fault;
    // The choice stays stored for when the file is mended.
    EXPECT_EQ(program.Settings.ReadSetting("Language"), "1") << c.fault;
  }
}

// ChooseLanguage returns false when the file stops after 40 lines. Unlike InitProgram it reports
// the error to the host at once. The index, the texts and the stored setting all stay on
// Nederlands (2).
TEST_F(ReadLanguageTest, ChoosingALanguageThatCannotBeReadKeepsTheOneInUse) {
  dir.WriteText("Language/Nederlands.lng", LanguageFile("n", kLangTextCount));
  dir.WriteText("Language/Deutsch.lng", LanguageFile("d", 40));
  LangTexts base{};
  ASSERT_TRUE(ChooseLanguage(program, 2, base));

  EXPECT_FALSE(ChooseLanguage(program, 1, base));
  EXPECT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(program.LanguageIndex, 2);
  EXPECT_EQ(program.LangText[10], "n10");
  EXPECT_EQ(program.Settings.ReadSetting("Language"), "2");
}

}  // namespace
}  // namespace pixtrove
