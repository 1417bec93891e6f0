/*
 * Tests the numeric helpers: ReadNumber reads the decimal number at the start of a text,
 * RoundHalfEven does banker's rounding, and the checked conversions either throw a ProgramError
 * with kErrOverflow or clamp to a range.
 */
#include "core/base/numbers.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"

namespace pixtrove {
namespace {

// Leading blanks and a sign are skipped, and reading stops at the first character that cannot
// continue a decimal. There is no exponent, so "1e3" gives 1. Text with no leading number gives 0.
TEST(ReadNumber, TakesTheLeadingDecimalNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"100 %", 100},  {"  42", 42},   {"\t7x", 7},     {"10.4", 10.4}, {"9.6 %", 9.6},
      {"-3", -3},      {"+5", 5},      {"", 0},         {"abc", 0},     {"% 100", 0},
      {".5", 0.5},     {"12.", 12},    {"250 %", 250},  {"0012", 12},   {"1e3", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
               {39.5, 40}, {29.5, 30}, {12.5, 12}, {2.4, 2}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// The value is rounded half-even before its range is checked: 32767.4 fits, but 32767.5 rounds to
// the even 32768 and overflows. The clamped form also rounds, so 100.5 gives 100.
TEST(IntegerConversion, OverflowIsAnErrorExceptWhenClamped) {
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(-32768), -32768);
  EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
  try {
    ToInt16(32767.5);  // rounds to 32768
    FAIL() << "no overflow";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.Number, kErrOverflow);
  }
  EXPECT_THROW(ToInt32(3e9), ProgramError);

  EXPECT_EQ(ToInt32Clamped(99999, 0, 32767), 32767);
  EXPECT_EQ(ToInt32Clamped(-5, 0, 32767), 0);
  EXPECT_EQ(ToInt32Clamped(100.5, 0, 32767), 100);
}

}  // namespace
}  // namespace pixtrove
