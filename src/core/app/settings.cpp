/*
 * Keeps the program's settings in a small INI file and turns them into in-memory values. ReadLines
 * loads the whole file as lines, and FindSection picks out the lines of the program's own section.
 * ReadSetting scans those lines for a key, while WriteSetting edits them and writes the whole file
 * back in one replacement. SettingsFilePath decides where the file lives, and LoadSettings fills
 * program fields from the stored keys, with defaults for empty ones.
 */
#include "app/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "app/catalog.h"
#include "app/errors.h"
#include "app/file_io.h"
#include "app/numbers.h"
#include "app/program.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A missing file yields no lines and stays readable, so the first write creates it; only a read
// error clears readable. Lines split on '\n' with a trailing '\r' dropped, and a final line break
// adds no empty line: "a\r\n\r\nb\n" gives "a", "", "b".
std::vector<std::string> ReadLines(const fs::path& file, bool& readable) {
  std::vector<std::string> lines;
  readable = true;
  std::vector<uint8_t> content;
  try {
    if (!FileExists(file)) return lines;
    content = ReadWholeFile(file);
  } catch (const ProgramError&) {
    readable = false;
    return lines;
  }
  std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A section header's name, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // Anything after ']' is ignored: "[ Pixtrove ] ;x" gives "Pixtrove", and "[]" gives an empty
  // name.
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// A line without '=' is never a key line. The key is compared trimmed and ignoring case, so "
// showreport = 0 " matches ShowReport with value "0". value may be null when only the match
// matters.
bool IsKeyLine(std::string_view line, std::string_view key, std::string_view* value) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  if (!EqualsIgnoringCase(Trim(line.substr(0, equals)), key)) return false;
  if (value != nullptr) *value = Trim(line.substr(equals + 1));
  return true;
}

// The half-open range of lines [begin, end) that belong to the program's
// section (the header excluded); begin == npos when there is none.
std::pair<size_t, size_t> FindSection(const std::vector<std::string>& lines) {
  size_t begin = std::string::npos;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name) continue;
    // Only the first section with the program's name counts. The next header of any name ends it,
    // and a section running to the end of the file ends at lines.size().
    if (begin != std::string::npos) return {begin, i};
    if (EqualsIgnoringCase(*name, kSettingsSection)) begin = i + 1;
  }
  return {begin, lines.size()};
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

std::string SettingsStore::ReadSetting(std::string_view key) const {
  bool readable = true;
  const std::vector<std::string> lines = ReadLines(file_, readable);
  const auto [begin, end] = FindSection(lines);
  if (begin == std::string::npos) return "";
  for (size_t i = begin; i < end; ++i) {
    std::string_view value;
    if (IsKeyLine(lines[i], key, &value)) return std::string(value);
  }
  return "";
}

bool SettingsStore::WriteSetting(std::string_view key, std::string_view value) const {
  bool readable = true;
  std::vector<std::string> lines = ReadLines(file_, readable);
  if (!readable) return false;  // never replace a file we could not read

  // A line break inside a value would split it into two lines of the file.
  std::string clean;
  for (const char c : value) {
    if (c != '\r' && c != '\n') clean += c;
  }
  const std::string entry = std::string(key) + "=" + clean;

  auto [begin, end] = FindSection(lines);
  if (begin == std::string::npos) {
    // A blank line separates the new section from what the file ends with, unless the file already
    // ends blank.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(kSettingsSection) + "]");
    lines.push_back(entry);
  } else {
    bool replaced = false;
    for (size_t i = begin; i < end && !replaced; ++i) {
      if (IsKeyLine(lines[i], key, nullptr)) {
        lines[i] = entry;
        replaced = true;
      }
    }
    if (!replaced) {
      size_t insert_at = end;
      while (insert_at > begin && Trim(lines[insert_at - 1]).empty()) --insert_at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
    }
  }

  std::string text;
  // Every line is written with a CRLF ending, whatever endings the file had before.
  for (const std::string& line : lines) text += line + "\r\n";
  try {
    // The parent folder is made first because SettingsFilePath may point into a configuration
    // folder that does not exist yet. Any exception here, including one from create_directories,
    // reports false.
    if (!FolderExists(file_.parent_path())) fs::create_directories(file_.parent_path());
    WriteFileAtomically(file_, text, Durability::kSynced);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

fs::path SettingsFilePath(const fs::path& program_folder) {
  // A writable program folder wins. Otherwise XDG_CONFIG_HOME is used only when it is an absolute
  // path, then HOME's .config, then the temporary folder, each with a Pixtrove subfolder: HOME
  // "/home/u" gives "/home/u/.config/Pixtrove/Pixtrove.ini".
  if (::access(program_folder.c_str(), W_OK) == 0) return program_folder / kSettingsFileName;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    config = fs::path(home) / ".config";
  } else {
    config = fs::temp_directory_path();
  }
  return config / "Pixtrove" / kSettingsFileName;
}

namespace {
// A key stored with an empty value counts as missing, so "ShowReport=" gives the default.
std::string OrDefault(std::string value, std::string_view fallback) {
  return value.empty() ? std::string(fallback) : value;
}
}  // namespace

void LoadSettings(Program& program, int32_t tree_node_count) {
  const SettingsStore& store = program.Settings;
  // Only the exact text "1" turns the report on; any other text turns it off.
  program.ShowReport = OrDefault(store.ReadSetting("ShowReport"), "1") == "1";

  const std::string save_option = OrDefault(store.ReadSetting("SaveOption"), "2");
  const std::string& folder_name = program.LangText[103];  // "/Graphics/" with both separators
  if (save_option == "1") {
    program.SavePath = program.ProgramFolder.string() + folder_name;
  } else if (save_option == "2") {
    // GamePath ends with '/', so the folder name's leading separator is dropped: "/games/kam/"
    // gives "/games/kam/Graphics/". A save option other than 1 to 3 leaves SavePath as it was.
    program.SavePath = program.GamePath + (folder_name.empty() ? "" : folder_name.substr(1));
  } else if (save_option == "3") {
    program.SavePath = store.ReadSetting("SavePath");
  }

  program.ZipName = OrDefault(store.ReadSetting("ZipName"), "KaM Graphics.zip");
  program.FileFormat = ReadFileFormatSetting(store.ReadSetting(kFileFormatKey));

  const std::string slide_show = OrDefault(store.ReadSetting("SlideShow"), "1");
  const int32_t all_graphics = tree_node_count - 6;
  if (slide_show == "1") {
    program.SlideShowCount = all_graphics;
  } else if (slide_show == "2") {
    // A hand-edited count beyond the 32-bit range is clamped, never an error.
    const int32_t count = ToInt32Clamped(ReadNumber(store.ReadSetting("CycleCount")),
                                         INT32_MIN, INT32_MAX);
    // A count above tree_node_count falls back to all_graphics; with 106 nodes that is 100. A
    // SlideShow value other than "1" or "2" leaves SlideShowCount as it was.
    program.SlideShowCount = count > tree_node_count ? all_graphics : count;
  }

  // The delay is clamped to 0..INT16_MAX before the cast, so the int16_t cannot wrap.
  program.SlideShowDelay = static_cast<int16_t>(
      ToInt32Clamped(ReadNumber(OrDefault(store.ReadSetting("Delay"), "100")), 0, INT16_MAX));
  program.SlideShowRepeat = OrDefault(store.ReadSetting("Repeat"), "1") == "1";
}

}  // namespace pixtrove
