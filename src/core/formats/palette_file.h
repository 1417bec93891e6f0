#pragma once
// Palette files (IFF ".bbm"/".lbm"): the colour map read at fixed offsets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pixtrove {

// Only a palette file's first bytes matter: its header and colour map.
inline constexpr size_t kPaletteBytes = 816;

using Colours = std::array<uint8_t, 768>;  // red, green, blue per colour, as stored

// The 256 colours of a palette file's bytes; none when the bytes are not a
// palette the game's files hold (or end before its colour map does).
std::optional<Colours> ReadColourMap(std::span<const uint8_t> bytes);

}  // namespace pixtrove
