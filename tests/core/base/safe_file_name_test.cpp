/*
 * Tests SafeFileName, which rewrites a label into a file name that Windows and POSIX systems both
 * accept. A single table holds each input and its expected output, and each row's reason is
 * printed when that row fails.
 */
#include "core/base/safe_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace pixtrove {
namespace {

struct Case {
  const char* why;
  std::string text;
  std::string safe;
};

// Each refused character, control character, trailing dot or trailing space becomes exactly one
// underscore. A reserved device name gets a leading underscore only when it is the whole part
// before the first dot, in any letter case. "PRN." shows that a trailing dot is replaced and makes
// the name no device.
TEST(SafeFileName, EveryNameSomeSystemRefusesBecomesOneEveryOneAccepts) {
  const Case cases[] = {
      {"an ordinary label stays", "Palette 1", "Palette 1"},
      {"UTF-8 stays", "Paleta jasności ÄÖÜ 調色板", "Paleta jasności ÄÖÜ 調色板"},
      {"folder separators", "a/b\\c", "a_b_c"},
      {"each character Windows refuses", "a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
      {"control characters", std::string("tab\tline\nnul") + '\0' + "\x1f" + "end", "tab_line_nul__end"},
      {"the folder itself", ".", "_"},
      {"its parent", "..", "__"},
      {"trailing dots and spaces", "name. .", "name___"},
      {"dots and spaces inside stay", "a. b.c", "a. b.c"},
      {"a device name", "CON", "_CON"},
      {"a device name with an extension", "nul.txt", "_nul.txt"},
      {"any letter case", "Aux.tar.gz", "_Aux.tar.gz"},
      {"numbered devices 1 to 9", "com1", "_com1"},
      {"the printer ports", "LPT9.bmp", "_LPT9.bmp"},
      {"no device 0", "COM0", "COM0"},
      {"a longer name is no device", "CONSOLE", "CONSOLE"},
      {"a device name later in the name is none", "my CON", "my CON"},
      {"a trailing dot makes no device name", "PRN.", "PRN_"},
      {"empty stays empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SafeFileName(c.text), c.safe) << c.why;
  }
}

}  // namespace
}  // namespace pixtrove
