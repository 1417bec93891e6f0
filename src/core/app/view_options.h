#pragma once
// The View menu's check items that the program keeps between runs.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pixtrove {

struct Program;

// View > Show Origin on when it was off and off when it was on, written to
// the settings file at once; its new state. The window draws again.
bool ToggleShowOrigin(Program& program);

using Rgb = std::array<uint8_t, 3>;

// The background setting's value: a colour from "#RRGGBB" (either letter
// case); nothing, the checkerboard, for anything else.
std::optional<Rgb> ReadBackgroundSetting(std::string_view text);

// The background of fonts and sprites from now on, kept in the settings:
// a colour, or the checkerboard.
void ChooseBackground(Program& program, std::optional<Rgb> colour);

// The grid's cell side from now on, within the sizes a cell can take, kept
// in the settings; the side in use.
int32_t ChooseThumbnailCell(Program& program, int64_t cell);

// View > Play's frames a second (1 to 60) and its way of playing, kept in
// the settings; what is in use.
int32_t ChooseFramesPerSecond(Program& program, int64_t frames_per_second);
bool ToggleBackAndForth(Program& program);

}  // namespace pixtrove
