#pragma once
// What the settings dialog `frmSettings` edits, as plain values: the eleven keys
// it reads when it opens and writes back on OK, and the small rules it applies
// to what the user types. The dialog only moves these values in and out of its
// controls.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/path_text.h"
#include "core/base/language.h"
#include "core/base/setting_keys.h"
#include "core/export/graphic_file.h"

namespace pixtrove {

class SettingsStore;

inline constexpr int32_t kLongestSlideShowDelay = 2000;  // milliseconds

// Check boxes keep the values they had as controls: 0 clear, 1 ticked, 2 greyed.
struct SettingsFormValues {
  std::string GamePath;
  int ShowReport = DefaultChoice(kShowReportKey);
  int SaveOption = DefaultChoice(kSaveOptionKey);  // `OptSave(1)` to `OptSave(3)`
  std::string SavePath{kSavePathKey.Default};
  std::string ZipName{kZipNameKey.Default};
  int SlideShow = DefaultChoice(kSlideShowKey);  // `optSlideShow(1)` or `optSlideShow(2)`
  std::string CycleCount{kCycleCountKey.Default};
  std::string Delay{kDelayKey.Default};
  int Repeat = DefaultChoice(kRepeatKey);
  GraphicFileFormat FileFormat = GraphicFileFormat::kBmp;  // `optFileFormat(1)` BMP, `optFileFormat(2)` PNG
  int AlignSprites = DefaultChoice(kAlignSpritesKey);
};

// The values the dialog opens with. A missing key gives its default (the
// game path defaults to program_folder). Options and check boxes take the
// number their text starts with; a hand-edited value that names no existing
// button or box state falls back to the default, so the dialog always opens
// with one option of each group selected.
SettingsFormValues ReadSettingsForm(const SettingsStore& store, const std::string& program_folder);

// Writes the eleven keys in the dialog's order: GamePath, ShowReport, SavePath,
// SaveOption, ZipName, CycleCount, Delay, Repeat, SlideShow, FileFormat,
// AlignSprites.
void WriteSettingsForm(const SettingsStore& store, const SettingsFormValues& values);

// The ZIP name as the dialog corrects it: a name that does not end in ".zip"
// (in exactly these letters) has everything from its first "." replaced by
// ".zip", or ".zip" appended when it has no ".": "graphics" gives
// "graphics.zip", "my.archive.ZIP" gives "my.zip".
std::string CorrectZipName(const std::string& name);

// True when the number the delay text starts with is above 2000 ms.
bool DelayTooLong(std::string_view text);

// What stands between a typed save folder and the first graphic saved in it.
enum class SaveFolderState {
  kExists,
  kCanBeMade,      // the first graphic saved creates it
  kBlockedByFile,  // a file stands where one of its folders would have to be
  kNotWritable,    // its nearest existing folder does not let the program write
};

struct SaveFolderAnswer {
  SaveFolderState State = SaveFolderState::kExists;
  // The nearest existing path in the way of a folder that cannot be made.
  std::filesystem::path Obstacle;
};

// Whether folder exists, or else whether it can be made: its nearest
// existing ancestor has to be a folder the program may write to.
SaveFolderAnswer CheckSaveFolder(const std::string& folder);

// The message refusing a folder that cannot be made: slot 148 (a file in the
// way) or 149 (no write permission), a line break, the obstacle's path.
std::string SaveFolderRefusal(const LangTexts& texts, const SaveFolderAnswer& answer);

// The question asked when a typed save folder does not exist: slot 119, a
// line break, the program title, a space, slot 121.
std::string SaveFolderQuestion(const LangTexts& texts);

}  // namespace pixtrove
