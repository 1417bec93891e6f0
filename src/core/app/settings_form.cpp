/*
 * Moves the settings dialog's values between the settings store and a plain struct, and checks
 * what the user types. ReadSettingsForm takes every key from one snapshot returned by
 * store.Load(), and WriteSettingsForm writes them back with one WriteSetting call per key. The
 * remaining functions correct the ZIP name and test the delay. CheckSaveFolder judges the save
 * folder, and SaveFolderRefusal and SaveFolderQuestion turn its answer into message text.
 */
#include "core/app/settings_form.h"

#include "core/base/path_text.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/base/numbers.h"
#include "core/base/platform.h"
#include "core/base/settings.h"

namespace pixtrove {

namespace {

// Compared with regard to case: "ARCHIVE.ZIP" is written anew as "ARCHIVE.zip".
bool EndsWithZip(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ".zip") == 0; }

}  // namespace

SettingsFormValues ReadSettingsForm(const SettingsStore& store, const std::string& program_folder) {
  SettingsFormValues values;
  const SettingsSnapshot settings = store.Load();
  values.GamePath = settings.Get(kGamePathKey.Name);
  // An empty stored game path, as when the key is absent, opens the dialog on the program folder.
  if (values.GamePath.empty()) values.GamePath = program_folder;
  values.ShowReport = SettingChoice(settings, kShowReportKey);
  values.SaveOption = SettingChoice(settings, kSaveOptionKey);
  values.SavePath = SettingText(settings, kSavePathKey);
  values.ZipName = SettingText(settings, kZipNameKey);
  values.SlideShow = SettingChoice(settings, kSlideShowKey);
  values.CycleCount = SettingText(settings, kCycleCountKey);
  values.Delay = SettingText(settings, kDelayKey);
  values.Repeat = SettingChoice(settings, kRepeatKey);
  values.FileFormat = ReadFileFormatSetting(SettingText(settings, kFileFormatKey));
  values.AlignSprites = SettingChoice(settings, kAlignSpritesKey);
  return values;
}

void WriteSettingsForm(const SettingsStore& store, const SettingsFormValues& values) {
  store.WriteSetting(kGamePathKey.Name, values.GamePath);
  store.WriteSetting(kShowReportKey.Name, std::to_string(values.ShowReport));
  store.WriteSetting(kSavePathKey.Name, values.SavePath);
  store.WriteSetting(kSaveOptionKey.Name, std::to_string(values.SaveOption));
  store.WriteSetting(kZipNameKey.Name, values.ZipName);
  store.WriteSetting(kCycleCountKey.Name, values.CycleCount);
  store.WriteSetting(kDelayKey.Name, values.Delay);
  store.WriteSetting(kRepeatKey.Name, std::to_string(values.Repeat));
  store.WriteSetting(kSlideShowKey.Name, std::to_string(values.SlideShow));
  store.WriteSetting(kFileFormatKey.Name, FileFormatSettingText(values.FileFormat));
  store.WriteSetting(kAlignSpritesKey.Name, std::to_string(values.AlignSprites));
}

std::string CorrectZipName(const std::string& name) {
  if (EndsWithZip(name)) return name;
  const size_t dot = name.find('.');
  // The name is cut at the first '.', not the last: "pics.tar.gz" gives "pics.zip", and ".hidden"
  // gives ".zip".
  if (dot == std::string::npos) return name + ".zip";
  return name.substr(0, dot) + ".zip";
}

// The limit itself passes; only a number above 2000 counts as too long.
bool DelayTooLong(std::string_view text) { return ReadNumber(text) > kLongestSlideShowDelay; }

SaveFolderAnswer CheckSaveFolder(const std::string& folder) {
  if (FolderExists(PathFromText(folder))) return {};
  std::filesystem::path nearest = NearestExistingPath(PathFromText(folder));
  // The file check comes before the write check, so a file in the way is reported even when its
  // folder is also not writable. Obstacle stays empty for kExists and kCanBeMade.
  if (TypeOfPath(nearest) != PathType::kFolder) return {SaveFolderState::kBlockedByFile, std::move(nearest)};
  if (!MayCreateIn(nearest)) return {SaveFolderState::kNotWritable, std::move(nearest)};
  return {SaveFolderState::kCanBeMade, {}};
}

std::string SaveFolderRefusal(const LangTexts& texts, const SaveFolderAnswer& answer) {
  // Every state other than kBlockedByFile takes the not-writable slot.
  const LangSlot slot =
      answer.State == SaveFolderState::kBlockedByFile ? kSlotSaveFolderIsFile : kSlotSaveFolderNotWritable;
  return texts[slot] + "\r\n" + answer.Obstacle.string();
}

std::string SaveFolderQuestion(const LangTexts& texts) {
  return texts[kSlotSaveFolderMissing] + "\r\n" + std::string(kProgramTitle) + " " + texts[kSlotSaveFolderCreated];
}

}  // namespace pixtrove
