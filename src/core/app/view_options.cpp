/*
 * Changes the viewer's options and saves each change to the settings file as it is made. The
 * toggles flip a flag and write "1" or "0", and the background is read from and written as
 * "#RRGGBB" text. The thumbnail and frame-rate choices go through ChooseWithin, which clamps to
 * the key's range before storing.
 */
#include "core/app/view_options.h"

#include <algorithm>
#include <string>

#include "core/app/program.h"
#include "core/base/setting_keys.h"
#include "core/base/text.h"

namespace pixtrove {

bool ToggleShowOrigin(Program& program) {
  bool& on = program.viewer.ShowOrigin;
  on = !on;
  program.Settings.WriteSetting(kShowOriginKey.Name, on ? "1" : "0");
  return on;
}

std::optional<Rgb> ReadBackgroundSetting(std::string_view text) {
  constexpr size_t kLength = 7;  // "#RRGGBB"
  if (text.size() != kLength || text[0] != '#') return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Rgb colour{};
  // Each pair of hex digits gives one channel: "#ff8000" gives 255, 128, 0. Any other character
  // turns the whole text into the checkerboard.
  for (size_t i = 0; i < colour.size(); ++i) {
    const int high = digit(text[1 + 2 * i]);
    const int low = digit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    colour[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return colour;
}

void ChooseBackground(Program& program, std::optional<Rgb> colour) {
  program.viewer.BackgroundColour = colour;
  // The checkerboard is stored as the key's default text.
  program.Settings.WriteSetting(kBackgroundKey.Name, colour ? HexColour((*colour)[0], (*colour)[1], (*colour)[2])
                                                            : std::string(kBackgroundKey.Default));
}

namespace {

int32_t ChooseWithin(Program& program, const SettingKey& key, int64_t value) {
  // Clamping the 64-bit value before narrowing keeps huge inputs from wrapping. The file always
  // holds the clamped value, not the one asked for.
  const auto chosen = static_cast<int32_t>(std::clamp<int64_t>(value, key.Lowest, key.Highest));
  program.Settings.WriteSetting(key.Name, std::to_string(chosen));
  return chosen;
}

}  // namespace

int32_t ChooseThumbnailCell(Program& program, int64_t cell) {
  return program.viewer.ThumbnailCell = ChooseWithin(program, kThumbnailSizeKey, cell);
}

int32_t ChooseFramesPerSecond(Program& program, int64_t frames_per_second) {
  return program.viewer.FramesPerSecond = ChooseWithin(program, kFramesPerSecondKey, frames_per_second);
}

bool ToggleBackAndForth(Program& program) {
  bool& on = program.viewer.BackAndForth;
  on = !on;
  program.Settings.WriteSetting(kBackAndForthKey.Name, on ? "1" : "0");
  return on;
}

}  // namespace pixtrove
