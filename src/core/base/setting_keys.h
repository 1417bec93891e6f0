#pragma once
// Every key of the program's settings section, with what an empty key stands
// for and, for the keys kept by option buttons and check boxes, the values
// those controls can take. Whoever reads a key reads it through this table,
// so that a default is written down once.

#include <string>
#include <string_view>

namespace pixtrove {

class SettingsSnapshot;

struct SettingKey {
  std::string_view Name;
  std::string_view Default;  // what an empty or missing key reads as
  // A key kept by option buttons or a check box: the lowest and highest
  // value a control can take. Lowest > Highest for every other key.
  int Lowest = 1;
  int Highest = 0;
};

// The game folder; empty, the folder browser and the settings dialog start
// at the program's folder.
inline constexpr SettingKey kGamePathKey{"GamePath", ""};
inline constexpr SettingKey kGameVersionKey{"GameVersion", ""};
// A check box: 0 clear, 1 ticked, 2 greyed. Only "1" shows the report.
inline constexpr SettingKey kShowReportKey{"ShowReport", "1", 0, 2};
// Which rule gives the save folder: 1 the program's folder, 2 the game
// folder, 3 the folder of kSavePathKey.
inline constexpr SettingKey kSaveOptionKey{"SaveOption", "2", 1, 3};
inline constexpr SettingKey kSavePathKey{"SavePath", ""};
inline constexpr SettingKey kZipNameKey{"ZipName", "KaM Graphics.zip"};
// 1 the slide show shows every graphic, 2 the next kCycleCountKey graphics.
inline constexpr SettingKey kSlideShowKey{"SlideShow", "1", 1, 2};
inline constexpr SettingKey kCycleCountKey{"CycleCount", ""};
inline constexpr SettingKey kDelayKey{"Delay", "100"};  // milliseconds
inline constexpr SettingKey kRepeatKey{"Repeat", "1", 0, 2};  // a check box, as kShowReportKey
// "BMP" or "PNG", the format of the files saved; settings files from before
// PNG lack it and keep saving BMP.
inline constexpr SettingKey kFileFormatKey{"FileFormat", "BMP"};
// A check box: 1 puts Save All's sprites on their archive's aligned canvas.
inline constexpr SettingKey kAlignSpritesKey{"AlignSprites", "0", 0, 1};
inline constexpr SettingKey kLanguageKey{"Language", "0"};  // the language menu's entry
// "1" while View > Show Origin marks sprites' anchor points.
inline constexpr SettingKey kShowOriginKey{"ShowOrigin", "0"};
// What the background of fonts and sprites (index 0) is shown over:
// "checkerboard", or a colour "#RRGGBB".
inline constexpr SettingKey kBackgroundKey{"Background", "checkerboard"};
// The side of the thumbnail grid's cells, in screen pixels.
inline constexpr SettingKey kThumbnailSizeKey{"ThumbnailSize", "96", 32, 256};
// View > Play: frames a second, and 1 when it plays back and forth rather
// than round and round.
inline constexpr SettingKey kFramesPerSecondKey{"FramesPerSecond", "10", 1, 60};
inline constexpr SettingKey kBackAndForthKey{"BackAndForth", "0", 0, 1};
// The main window's geometry, in twips; 0 lets the window choose.
inline constexpr SettingKey kClientStateKey{"ClientState", "0"};  // 0 normal, 1 minimised, 2 maximised
inline constexpr SettingKey kClientTopKey{"ClientTop", "0"};
inline constexpr SettingKey kClientLeftKey{"ClientLeft", "0"};
inline constexpr SettingKey kClientWidthKey{"ClientWidth", "0"};
inline constexpr SettingKey kClientHeightKey{"ClientHeight", "0"};
inline constexpr SettingKey kClientPanelKey{"ClientPanel", "0"};  // the tree's width

// The stored text of the key, or its default when it is empty.
std::string SettingText(const SettingsSnapshot& settings, const SettingKey& key);

// The stored text stands for "yes": it is "1", or empty with a default of "1".
bool SettingFlag(const SettingsSnapshot& settings, const SettingKey& key);

// A key of option buttons or a check box as its controls show it: the number
// its text starts with, or the default when the key is empty or the number
// names no value the controls can take.
int SettingChoice(const SettingsSnapshot& settings, const SettingKey& key);

// The default of a key of option buttons or a check box, as a number.
constexpr int DefaultChoice(const SettingKey& key) {
  int value = 0;
  for (const char c : key.Default) value = value * 10 + (c - '0');
  return value;
}

}  // namespace pixtrove
