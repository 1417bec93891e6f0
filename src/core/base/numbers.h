#pragma once
// How the program reads numbers typed by users or stored as text, and how it
// turns fractional values into integers. Every text-to-number conversion in the
// program goes through here, so "100 %", " 42" and "10.4" read the same way in
// the settings file, the zoom box and the tree keys.

#include <cstdint>
#include <string>
#include <string_view>

namespace pixtrove {

// The decimal number at the start of the text: leading blanks are skipped, an
// optional sign, digits and a fraction are taken, and whatever follows is
// ignored ("100 %" reads 100). Text that does not start with a number reads 0.
double ReadNumber(std::string_view text);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// The value rounded half to even, as a 32-bit integer (the caller keeps it in range).
int32_t RoundToInt32(double value);

// The text without the spaces and tabs around it.
std::string_view TrimBlanks(std::string_view text);

// Rounded conversions that fail like an arithmetic overflow when the rounded
// value does not fit the type.
int16_t ToInt16(double value);
int32_t ToInt32(double value);

// Rounded conversion that clamps to [low, high] instead of failing; for values
// from hand-edited files that must never stop the program.
int32_t ToInt32Clamped(double value, int32_t low, int32_t high);

// The decimal text of value, with zeros in front up to width characters; a
// value with more digits than width comes back unchanged.
std::string PadNumber(int32_t value, int width);

}  // namespace pixtrove
