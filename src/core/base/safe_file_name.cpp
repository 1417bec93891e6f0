/*
 * Turns arbitrary text into one folder entry in three steps. Refused and control characters are
 * replaced first, then trailing dots and spaces. Last, a device-name stem gets a leading
 * underscore, and this check sees the already-replaced text.
 */
#include "core/base/safe_file_name.h"

#include <algorithm>
#include <array>

#include "core/base/text.h"

namespace pixtrove {

namespace {

constexpr char kReplacement = '_';
// Below the space: the control characters.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";
constexpr std::array<std::string_view, 4> kDeviceNames = {"CON", "PRN", "AUX", "NUL"};
// COM1 to COM9 and LPT1 to LPT9.
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};

bool IsRefused(char c) {
  return static_cast<unsigned char>(c) < kFirstPrintable || kRefusedCharacters.find(c) != std::string_view::npos;
}

bool IsDeviceName(std::string_view stem) {
  const auto equals = [&](std::string_view name) { return EqualsIgnoringCase(stem, name); };
  if (std::any_of(kDeviceNames.begin(), kDeviceNames.end(), equals)) return true;
  if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
  const std::string_view prefix = stem.substr(0, 3);
  return std::any_of(kNumberedDevices.begin(), kNumberedDevices.end(),
                     [&](std::string_view name) { return EqualsIgnoringCase(prefix, name); });
}

}  // namespace

std::string SafeFileName(std::string_view text) {
  std::string name(text);
  std::replace_if(name.begin(), name.end(), IsRefused, kReplacement);
  // Walks back from the end while the character is a dot or space, so "a. ." becomes "a___" and
  // ".." becomes "__".
  for (auto it = name.rbegin(); it != name.rend() && (*it == '.' || *it == ' '); ++it) *it = kReplacement;
  // The stem is everything before the first dot, or the whole name when find gives npos;
  // "com3.txt" becomes "_com3.txt".
  if (IsDeviceName(std::string_view(name).substr(0, name.find('.')))) name.insert(name.begin(), kReplacement);
  return name;
}

}  // namespace pixtrove
