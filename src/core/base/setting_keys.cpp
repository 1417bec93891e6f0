/*
 * Reads settings through their SettingKey entries, putting the key's default in place of an empty
 * stored text and, for choice keys, in place of a number outside Lowest to Highest.
 */
#include "core/base/setting_keys.h"

#include <climits>
#include <cstdint>

#include "core/base/numbers.h"
#include "core/base/settings.h"

namespace pixtrove {

std::string SettingText(const SettingsSnapshot& settings, const SettingKey& key) {
  std::string text = settings.Get(key.Name);
  return text.empty() ? std::string(key.Default) : text;
}

bool SettingFlag(const SettingsSnapshot& settings, const SettingKey& key) { return SettingText(settings, key) == "1"; }

int SettingChoice(const SettingsSnapshot& settings, const SettingKey& key) {
  const std::string text = settings.Get(key.Name);
  if (text.empty()) return DefaultChoice(key);
  const int32_t value = ToInt32Clamped(ReadNumber(text), INT32_MIN, INT32_MAX);
  // For kSaveOptionKey, a stored "7" reads as 7, falls outside 1 to 3, and so gives the default 2.
  return value >= key.Lowest && value <= key.Highest ? static_cast<int>(value) : DefaultChoice(key);
}

}  // namespace pixtrove
