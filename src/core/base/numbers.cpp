/*
 * Turns decimal text into doubles and doubles into integers, with every integer conversion
 * rounding half to even through RoundHalfEven. ToInt16 and ToInt32 throw an overflow error when
 * the rounded value does not fit, ToInt32Clamped pins it to a range instead, and RoundToInt32 only
 * casts. TrimBlanks and PadNumber shape the text around numbers.
 */
#include "core/base/numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/base/errors.h"

namespace pixtrove {

// Scans by hand: blanks, one sign, integer digits, then an optional fraction; "-.5" reads -0.5 and
// "12abc" reads 12.
double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  double sign = 1.0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1.0;
    ++i;
  }
  double value = 0.0;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10.0 + (text[i] - '0');
    digits = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value += (text[i] - '0') * scale;
      scale /= 10.0;
      digits = true;
      ++i;
    }
  }
  // A sign or point with no digit after it, as "-" or ".", reads 0.
  return digits ? sign * value : 0.0;
}

double RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even
  // unless someone changed it; set it explicitly so the rule never drifts.
  const int saved = std::fegetround();
  // The caller's rounding mode is saved and restored, so the forced mode never leaks out.
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(saved);
  return rounded;
}

namespace {
template <typename T>
T ToInteger(double value) {
  const double rounded = RoundHalfEven(value);
  // The negated range test also fails for NaN; 32767.5 rounds to 32768, so it throws for int16_t.
  if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<T>::max()))) {
    throw MakeError(kErrOverflow);
  }
  return static_cast<T>(rounded);
}
}  // namespace

int16_t ToInt16(double value) { return ToInteger<int16_t>(value); }
int32_t ToInt32(double value) { return ToInteger<int32_t>(value); }

int32_t ToInt32Clamped(double value, int32_t low, int32_t high) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= low)) return low;  // also catches NaN
  // Example: 7.5 with high 7 rounds to 8 and comes back as 7.
  if (rounded > high) return high;
  return static_cast<int32_t>(rounded);
}

int32_t RoundToInt32(double value) { return static_cast<int32_t>(RoundHalfEven(value)); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string PadNumber(int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace pixtrove
