#include "core/base/messages.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/numbers.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

TEST(ErrorReport, BuiltInFormWhenNoLanguageHeading) {
  LangTexts texts{};
  const ProgramError error(53, "File not found", "Pixtrove");
  EXPECT_EQ(ErrorReportText(texts, error, "modImages_ShowImage"),
            "An error has occurred, try again!\r\n"
            "---------------------------------\r\n"
            "Error Number\t : 53\r\n"
            "Description\t : File not found\r\n"
            "Error Source\t : Pixtrove\r\n"
            "Code Source\t : modImages_ShowImage");
}

TEST(ErrorReport, LanguageFormUnderlinesTheHeadingByCharacters) {
  LangTexts texts{};
  texts[128] = "Fehler äöü";  // ten characters, thirteen bytes
  texts[129] = "Nummer";
  texts[130] = "Text";
  texts[131] = "Quelle";
  texts[132] = "Code";
  const ProgramError error(6, "Overflow", "Pixtrove");
  EXPECT_EQ(ErrorReportText(texts, error, "ScanGame"),
            "Fehler äöü\r\n----------\r\nNummer\t : 6\r\nText\t : Overflow\r\n"
            "Quelle\t : Pixtrove\r\nCode\t : ScanGame");
}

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
