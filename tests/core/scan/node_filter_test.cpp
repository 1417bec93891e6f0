#include "core/scan/node_filter.h"

#include <string>

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

TEST(NodeFilter, TextNumbersAndRanges) {
  struct Case {
    const char* typed;
    const char* label;
    bool matches;
  };
  const Case cases[] = {
      {"", "Image 00512", true},
      {"   ", "Image 00512", true},
      {"palette", "Brightness Palette 01", true},
      {"PALETTE", "Brightness Palette 01", true},
      {"palette", "Image 00512", false},
      {"512", "Image 00512", true},
      {" 512 ", "Image 512", true},
      {"512", "Image 05120", false},  // a number, not text within a number
      {"51", "Image 00512", false},
      {"0", "Image 00000", true},
      {"100-199", "Image 00100", true},
      {"100-199", "Image 00199", true},
      {"100-199", "Image 00200", false},
      {"199 - 100", "Image 00150", true},  // either way round
      {"100-199", "Palettes", false},      // no number
      {"1-", "Image 1-2", true},           // not a range: text
      {"12345678901", "Image 12345678901", true},  // too long for a number: text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeFilter(c.typed).Matches(c.label), c.matches) << "'" << c.typed << "' on '" << c.label << "'";
  }
  EXPECT_TRUE(NodeFilter("  ").Empty());
  EXPECT_FALSE(NodeFilter("0").Empty());
}

}  // namespace
}  // namespace pixtrove
