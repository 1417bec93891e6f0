#include "core/app/load_settings.h"

#include <climits>
#include <string>
#include <string_view>

#include "core/app/program.h"
#include "core/base/catalog.h"
#include "core/base/numbers.h"
#include "core/base/safe_file_name.h"
#include "core/base/setting_keys.h"
#include "core/base/settings.h"
#include "core/export/graphic_file.h"

namespace pixtrove {

namespace {

// The save sub-folder's text ("/Graphics/") with the name
// between its separators made safe: a language file must not be able to
// send the saved graphics up and out of the folder they belong in.
std::string SaveFolderText(std::string_view text) {
  const bool leading = text.starts_with('/');
  if (leading) text.remove_prefix(1);
  const bool trailing = text.ends_with('/');
  if (trailing) text.remove_suffix(1);
  return (leading ? "/" : "") + SafeFileName(text) + (trailing ? "/" : "");
}

}  // namespace

void LoadSettings(Program& program, int32_t tree_node_count) {
  const SettingsSnapshot settings = program.Settings.Load();
  program.ShowReport = SettingFlag(settings, kShowReportKey);

  // The options compare as stored: a value no option button has leaves the
  // save folder and the slide-show count as they were.
  const std::string save_option = SettingText(settings, kSaveOptionKey);
  const std::string folder_name = SaveFolderText(program.LangText[kSlotSaveSubFolder]);  // "/Graphics/"
  if (save_option == "1") {
    program.SavePath = program.ProgramSaveFolder.string() + folder_name;
  } else if (save_option == "2") {
    program.SavePath = program.GamePath + (folder_name.empty() ? "" : folder_name.substr(1));
  } else if (save_option == "3") {
    program.SavePath = SettingText(settings, kSavePathKey);
  }

  program.ZipName = SettingText(settings, kZipNameKey);
  program.FileFormat = ReadFileFormatSetting(SettingText(settings, kFileFormatKey));
  program.AlignSprites = SettingChoice(settings, kAlignSpritesKey) == 1;

  const std::string slide_show = SettingText(settings, kSlideShowKey);
  const int32_t all_graphics = tree_node_count - kFirstGraphicNode;
  if (slide_show == "1") {
    program.SlideShowCount = all_graphics;
  } else if (slide_show == "2") {
    // A hand-edited count beyond the 32-bit range is clamped, never an error.
    const int32_t count = ToInt32Clamped(ReadNumber(SettingText(settings, kCycleCountKey)), INT32_MIN, INT32_MAX);
    program.SlideShowCount = count > tree_node_count ? all_graphics : count;
  }

  program.SlideShowDelay = static_cast<int16_t>(
      ToInt32Clamped(ReadNumber(SettingText(settings, kDelayKey)), 0, INT16_MAX));
  program.SlideShowRepeat = SettingFlag(settings, kRepeatKey);
}

}  // namespace pixtrove
