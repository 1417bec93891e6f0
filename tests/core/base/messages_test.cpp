/*
 * Tests the error and memory reports. MakeErrorReport turns a ProgramError and the name of the
 * failing procedure into a Summary and four labelled Details, and ErrorReportText joins these into
 * one CR LF text. The summary's first line is chosen by the procedure, the file line comes from
 * the error's File, and the reason line is chosen by the error number. MemoryStatusText formats
 * figures that ReadMemoryFigures parses from a meminfo-style file. Every label comes from a
 * LangTexts slot. PadNumber is tested here too.
 */
#include "core/base/messages.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/numbers.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

// The File and Reason set here become the second and third lines of the summary. The description
// and source feed the details.
ProgramError FileFailure(int32_t number, const char* file, const char* reason) {
  ProgramError error(number, "Some description", "Pixtrove");
  error.File = file;
  error.Reason = reason;
  return error;
}

TEST(ErrorReport, SaysWhatFailedOnWhichFileAndWhyBeforeTheDetails) {
  // No language read yet: the report is in English all the same.
  const LangTexts texts{};
  const ProgramError error = FileFailure(kErrPathNotFound, "/etc/passwd/x/Pal0.bmp", "No such folder");
  // Error 76 is given its own reason line, so the Reason text "No such folder" is not shown. Each
  // detail label is padded so that all values start in the same column.
  EXPECT_EQ(ErrorReportText(texts, error, "modGraphics_SaveBitmap"),
            "The file could not be saved.\r\n"
            "/etc/passwd/x/Pal0.bmp\r\n"
            "The folder does not exist.\r\n"
            "\r\n"
            "Error Number: 76\r\n"
            "Description:  Some description\r\n"
            "Error Source: Pixtrove\r\n"
            "Code Source:  modGraphics_SaveBitmap");
}

// An advice line is added only for a full disk, short memory and an access error of unknown cause.
// A number with no reason of its own shows the Reason with a full stop added. A procedure name
// with no known task gives only the one generic sentence.
TEST(ErrorReport, AdvisesTryingAgainOnlyWhereThatCanHelp) {
  const LangTexts texts{};
  const struct {
    const char* fault;
    ProgramError error;
    const char* code_source;
    const char* summary;
  } cases[] = {
      {"a full disk", FileFailure(kErrDiskFull, "/out/a.bmp", "No space left on device"), "modGraphics_SaveBitmap",
       "The file could not be saved.\r\n/out/a.bmp\r\nThe disk is full.\r\n"
       "Free some space on the disk, then try again."},
      {"short memory", MakeError(kErrOutOfMemory), "modImages_ShowImage",
       "The graphic could not be shown.\r\nThere is not enough memory.\r\nClose other programs, then try again."},
      {"an access error of no known cause", FileFailure(kErrPathFileAccess, "/net/a.zip", "Input/output error"),
       "modZIP_AddZipBatch",
       "The ZIP archive could not be written.\r\n/net/a.zip\r\nInput/output error.\r\nPlease try again."},
      {"a damaged game file", FileFailure(kErrInputPastEnd, "/game/data/gfx/pal0.bbm", "Input past end of file"),
       "modGeneral_PopulateFiles",
       "A file of the game could not be read.\r\n/game/data/gfx/pal0.bbm\r\n"
       "The file is damaged or shorter than it should be."},
      {"a refused permission", FileFailure(kErrPermissionDenied, "/out/a.png", "Permission denied"),
       "modGraphics_SavePalette",
       "The file could not be saved.\r\n/out/a.png\r\nYou have no permission to use this file or folder."},
      {"a missing language file", FileFailure(kErrFileNotFound, "/p/Language/Deutsch.lng", "No such file"),
       "modGeneral_ReadLanguage",
       "The language file could not be read.\r\n/p/Language/Deutsch.lng\r\nThe file does not exist."},
      {"a procedure of no known task", MakeError(kErrOverflow), "ScanGame", "Pixtrove could not complete this task."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeErrorReport(texts, c.error, c.code_source).Summary, c.summary) << c.fault;
  }
}

// Labels are padded by characters, not bytes. The widest label, "Nummer:" (7 characters), sets the
// column, so "Größe:" (6 characters, 8 bytes) gets two spaces and "Code:" gets three. The heading
// slot replaces the English first line.
TEST(ErrorReport, LanguageLabelsLineUpByCharacters) {
  LangTexts texts{};
  texts[kSlotErrorHeading] = "Fehler";
  texts[kSlotErrorNumber] = "Nummer";
  texts[kSlotErrorDescription] = "Größe";  // five characters, seven bytes
  texts[kSlotErrorSource] = "Quelle";
  texts[kSlotErrorCodeSource] = "Code";
  const ErrorReport report = MakeErrorReport(texts, MakeError(kErrOverflow), "ScanGame");
  ASSERT_EQ(report.Details.size(), 4u);
  EXPECT_EQ(report.Details[0].Value, "6");
  EXPECT_EQ(report.Details[1].Value, "Overflow");
  EXPECT_EQ(report.Details[2].Value, "Pixtrove");
  EXPECT_EQ(report.Details[3].Value, "ScanGame");
  EXPECT_EQ(ErrorReportText(report),
            "Fehler\r\n\r\nNummer: 6\r\nGröße:  Overflow\r\nQuelle: Pixtrove\r\nCode:   ScanGame");
}

// Totals are 4194304 kB = 4096 MB and 2097152 kB = 2048 MB. The load is the share of memory in
// use: (4194304 − 1049088) / 4194304 ≈ 74.99 %, shown as 75. Slots 123 to 127 supply the words,
// and a missing file gives no figures.
TEST(MemoryStatus, FiguresFromMeminfoInRoundedMegabytes) {
  testing::TempFolder dir;
  const auto meminfo = dir.WriteText("meminfo",
                                     "MemTotal:        4194304 kB\n"
                                     "MemFree:          100000 kB\n"
                                     "MemAvailable:    1049088 kB\n"
                                     "SwapTotal:       2097152 kB\n"
                                     "SwapFree:         525312 kB\n");
  const auto figures = ReadMemoryFigures(meminfo);
  ASSERT_TRUE(figures.has_value());
  LangTexts texts{};
  texts[123] = "Load";
  texts[124] = "Physical";
  texts[125] = "Swap";
  texts[126] = "of";
  texts[127] = "MB";
  // 1049088 kB = 1024.5 MB rounds to the even 1024; 525312 kB = 513 MB.
  EXPECT_EQ(MemoryStatusText(texts, *figures),
            "Load: 75 %\r\n\r\nPhysical: 1024 of 4096 MB\r\n\r\nSwap: 513 of 2048 MB");
  EXPECT_FALSE(ReadMemoryFigures(dir.Path() / "missing").has_value());
}

// Zeros are added only up to the width. A value with more digits than the width is never cut (11
// at width 1).
TEST(PadNumber, ZerosInFrontUpToTheWidth) {
  const struct {
    int32_t value;
    int width;
    const char* text;
  } cases[] = {{7, 3, "007"}, {42, 2, "42"}, {12, 4, "0012"}, {12, 2, "12"},
               {11, 1, "11"}, {40000, 5, "40000"}, {1502, 4, "1502"}};
  for (const auto& c : cases) EXPECT_EQ(PadNumber(c.value, c.width), c.text);
}

}  // namespace
}  // namespace pixtrove
