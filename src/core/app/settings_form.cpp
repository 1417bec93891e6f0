#include "core/app/settings_form.h"

#include "core/base/messages.h"
#include "core/base/numbers.h"
#include "core/base/settings.h"

namespace pixtrove {

namespace {

// The number a key's text starts with, as a control index or check box value;
// fallback when the key is missing or the number names nothing in [low, high].
int ReadChoice(const SettingsSnapshot& settings, std::string_view key, int low, int high, int fallback) {
  const std::string text = settings.Get(key);
  if (text.empty()) return fallback;
  const int32_t value = ToInt32Clamped(ReadNumber(text), INT32_MIN, INT32_MAX);
  return value >= low && value <= high ? static_cast<int>(value) : fallback;
}

// Compared with regard to case: "ARCHIVE.ZIP" is written anew as "ARCHIVE.zip".
bool EndsWithZip(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ".zip") == 0; }

}  // namespace

SettingsFormValues ReadSettingsForm(const SettingsStore& store, const std::string& program_folder) {
  SettingsFormValues values;
  const SettingsSnapshot settings = store.Load();
  values.GamePath = settings.Get("GamePath");
  if (values.GamePath.empty()) values.GamePath = program_folder;
  values.ShowReport = ReadChoice(settings, "ShowReport", 0, 2, 1);
  values.SaveOption = ReadChoice(settings, "SaveOption", 1, 3, 2);
  values.SavePath = settings.Get("SavePath");
  values.ZipName = settings.Get("ZipName");
  if (values.ZipName.empty()) values.ZipName = kDefaultZipName;
  values.SlideShow = ReadChoice(settings, "SlideShow", 1, 2, 1);
  values.CycleCount = settings.Get("CycleCount");
  values.Delay = settings.Get("Delay");
  if (values.Delay.empty()) values.Delay = "100";
  values.Repeat = ReadChoice(settings, "Repeat", 0, 2, 1);
  values.FileFormat = ReadFileFormatSetting(settings.Get(kFileFormatKey));
  return values;
}

void WriteSettingsForm(const SettingsStore& store, const SettingsFormValues& values) {
  store.WriteSetting("GamePath", values.GamePath);
  store.WriteSetting("ShowReport", std::to_string(values.ShowReport));
  store.WriteSetting("SavePath", values.SavePath);
  store.WriteSetting("SaveOption", std::to_string(values.SaveOption));
  store.WriteSetting("ZipName", values.ZipName);
  store.WriteSetting("CycleCount", values.CycleCount);
  store.WriteSetting("Delay", values.Delay);
  store.WriteSetting("Repeat", std::to_string(values.Repeat));
  store.WriteSetting("SlideShow", std::to_string(values.SlideShow));
  store.WriteSetting(kFileFormatKey, FileFormatSettingText(values.FileFormat));
}

std::string CorrectZipName(const std::string& name) {
  if (EndsWithZip(name)) return name;
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return name + ".zip";
  return name.substr(0, dot) + ".zip";
}

bool DelayTooLong(std::string_view text) { return ReadNumber(text) > kLongestSlideShowDelay; }

std::string WithTrailingSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string SaveFolderQuestion(const LangTexts& texts) {
  return texts[kSlotSaveFolderMissing] + "\r\n" + std::string(kProgramTitle) + " " + texts[kSlotSaveFolderCreated];
}

}  // namespace pixtrove
