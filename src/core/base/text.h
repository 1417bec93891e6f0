#pragma once
// Letter case the way the game's file system and its INI files see it: ASCII
// letters only, whatever the user's locale, so "GUIMAIN.RX" and "guimain.rx"
// are one name on every machine while "É" and "é" stay two.

#include <cstdint>
#include <string>
#include <string_view>

namespace pixtrove {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// "#RRGGBB", upper-case hexadecimal, as colours are written for people.
std::string HexColour(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace pixtrove
