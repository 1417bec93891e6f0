/*
 * Tests how a language file of encoded lines fills the program's text slots and picks its help
 * file, how single lines are encoded and decoded, and how InitProgram takes the language index
 * from the settings. Each ReadLanguage test gets a program whose only data folder is a fresh
 * temporary folder, writes there just the files it needs, and reads reports back from the test
 * host. A read that fails reports once and keeps every slot the file did not reach.
 */
#include "app/language.h"

#include <string>

#include <gtest/gtest.h>

#include "app/errors.h"
#include "app/program.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::TempFolder;
using testing::TestHost;

// A language file whose slot k reads "<prefix>k", with the given number of lines.
std::string LanguageFile(const std::string& prefix, int lines) {
  std::string file;
  // Each slot is encoded alone and ended with CR LF, so a count of 134 gives one line more than
  // the 133 slots.
  for (int k = 0; k < lines; ++k) file += EncodeLanguageLine(prefix + std::to_string(k)) + "\r\n";
  return file;
}

class ReadLanguageTest : public ::testing::Test {
 protected:
  // With DataFolders set to the temporary folder alone, every file ReadLanguage finds is one the
  // test wrote.
  ReadLanguageTest() : program(host, dir.Path()) { program.DataFolders = {dir.Path()}; }
  // Declared before program so that they are built first: program's constructor is given host and
  // this folder's path.
  TempFolder dir;
  TestHost host;
  Program program;
};

TEST_F(ReadLanguageTest, ReadsAll133SlotsAndIgnoresMore) {
  dir.WriteText("Language/English.lng", LanguageFile("e", 134));
  dir.WriteText("Help/Pixtrove_English.html", "<html></html>");
  ReadLanguage(program, "English");
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_EQ(program.LangText[0], "e0");
  // Slot 132 is the last one filled; the 134th line, e133, has no slot and raises no error.
  EXPECT_EQ(program.LangText[132], "e132");
  EXPECT_EQ(program.HelpFile, dir.Path() / "Help/Pixtrove_English.html");
}

TEST_F(ReadLanguageTest, ShortFileKeepsEarlierTextsAndHelpFile) {
  dir.WriteText("Language/English.lng", LanguageFile("e", 133));
  dir.WriteText("Language/Deutsch.lng", LanguageFile("d", 100));
  dir.WriteText("Help/Pixtrove_Deutsch.html", "<html></html>");
  ReadLanguage(program, "English");
  const auto english_help = program.HelpFile;

  // Deutsch has 100 lines, so slots 0 to 99 take its texts, slot 100 on keeps English, and reading
  // past the end is reported.
  ReadLanguage(program, "Deutsch");
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "modGeneral_ReadLanguage");
  EXPECT_EQ(host.Errors[0].Number, kErrInputPastEnd);
  EXPECT_EQ(program.LangText[99], "d99");
  EXPECT_EQ(program.LangText[100], "e100");
  // Deutsch has its own help file, yet the failed read leaves HelpFile on English.
  EXPECT_EQ(program.HelpFile, english_help);
}

TEST_F(ReadLanguageTest, MissingFilesAndBadCharacters) {
  ReadLanguage(program, "Nederlands");
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].Number, kErrFileNotFound);
  // Before any language is read the report uses its built-in English form.
  EXPECT_EQ(host.Errors[0].Text.rfind("An error has occurred, try again!\r\n", 0), 0u);

  // A help file of its own is optional: English stands in.
  dir.WriteText("Language/Nederlands.lng", LanguageFile("n", 133));
  ReadLanguage(program, "Nederlands");
  EXPECT_EQ(program.HelpFile, dir.Path() / "Help/Pixtrove_English.html");

  // A stored code below the shift (here a 0 byte in slot 2) stops the reading.
  std::string bad = LanguageFile("x", 133);
  // The 0 byte replaces the first character of slot 2's encoded line, so slots 0 and 1 are read
  // and slot 2 keeps Nederlands' n2.
  bad[bad.find(EncodeLanguageLine("x2"))] = '\0';
  dir.WriteText("Language/Bad.lng", bad);
  ReadLanguage(program, "Bad");
  // Two errors: the missing Nederlands file from before, and this stop.
  EXPECT_EQ(host.Errors.size(), 2u);
  EXPECT_EQ(program.LangText[1], "x1");
  EXPECT_EQ(program.LangText[2], "n2");
}

TEST(LanguageEncoding, RoundTripsWindows1252AndRefusesTheRest) {
  const std::string text = "Übersicht – «Grüße» € ÿ";
  EXPECT_THROW(EncodeLanguageLine(text), std::invalid_argument);  // ÿ cannot be raised
  const std::string storable = "Übersicht – «Grüße» €";
  EXPECT_EQ(DecodeLanguageLine(EncodeLanguageLine(storable)), storable);
  // Encoding raises each byte by kLanguageShift, so A becomes one character.
  EXPECT_EQ(EncodeLanguageLine("A"), std::string(1, static_cast<char>('A' + kLanguageShift)));
  EXPECT_THROW(EncodeLanguageLine("ł"), std::invalid_argument);  // not in Windows-1252
}

TEST(InitProgram, LanguageIndexFromTheSettings) {
  // Only 2 and 3 survive as given, and " 1 " gives 1; an empty value, 7, -1, an overlong number or
  // x all give 0.
  const struct {
    const char* stored;
    int index;
  } cases[] = {{"", 0}, {"2", 2}, {"3", 3}, {" 1 ", 1}, {"7", 0}, {"-1", 0}, {"99999999", 0}, {"x", 0}};
  for (const auto& c : cases) {
    // A fresh folder, host and program for each case, so no setting carries over.
    TempFolder dir;
    TestHost host;
    Program program(host, dir.Path());
    program.DataFolders = {dir.Path()};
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

}  // namespace
}  // namespace pixtrove
