#include "core/base/settings.h"

#include <optional>

#include "core/base/catalog.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/numbers.h"
#include "core/base/platform.h"
#include "core/base/safe_file_name.h"
#include "core/base/text.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kMaxLinkHops = 40;

// The file's lines, without their line ends. An editor may have put a UTF-8
// byte-order mark before the first line; it is no part of the section header
// that follows it, and is kept aside to be written back.
struct SettingsText {
  bool Readable = true;
  bool ByteOrderMark = false;
  std::vector<std::string> Lines;
};

SettingsText ReadSettingsText(const fs::path& file) {
  SettingsText text;
  std::vector<uint8_t> content;
  try {
    if (file.empty()) {
      text.Readable = false;
      return text;
    }
    if (!FileExists(file)) return text;
    const InputFile input(file);
    if (input.Length() > kMaxSettingsFileLength) {
      text.Readable = false;
      return text;
    }
    content = input.ReadAt(0, static_cast<size_t>(input.Length()));
  } catch (const ProgramError&) {
    text.Readable = false;
    return text;
  }
  std::string_view rest(reinterpret_cast<const char*>(content.data()), content.size());
  if (rest.starts_with(kByteOrderMark)) {
    text.ByteOrderMark = true;
    rest.remove_prefix(kByteOrderMark.size());
  }
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.Lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return text;
}

// A section header's name, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

// A key=value line's key and value, trimmed; nothing for any other line.
std::optional<std::pair<std::string_view, std::string_view>> KeyAndValue(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return std::pair{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  const auto entry = KeyAndValue(line);
  return entry && EqualsIgnoringCase(entry->first, key);
}

// The half-open range of lines [begin, end) that belong to the program's
// section (the header excluded); begin == npos when there is none.
std::pair<size_t, size_t> FindSection(const std::vector<std::string>& lines) {
  size_t begin = std::string::npos;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name) continue;
    if (begin != std::string::npos) return {begin, i};
    if (EqualsIgnoringCase(*name, kSettingsSection)) begin = i + 1;
  }
  return {begin, lines.size()};
}

// The file a write replaces. A settings file kept as a symbolic link (into a
// folder of shared configuration files, say) is written at the link's
// target, so that the link stays a link; nothing when the links go round in
// a circle.
std::optional<fs::path> WriteTarget(const fs::path& file) {
  if (file.empty()) return std::nullopt;
  fs::path target = file;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return std::nullopt;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return std::nullopt;
}

}  // namespace

std::string SettingsSnapshot::Get(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (EqualsIgnoringCase(name, key)) return value;
  }
  return "";
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

SettingsSnapshot SettingsStore::Load() const {
  SettingsSnapshot snapshot;
  const SettingsText text = ReadSettingsText(file_);
  const auto [begin, end] = FindSection(text.Lines);
  if (begin == std::string::npos) return snapshot;
  for (size_t i = begin; i < end; ++i) {
    if (const auto entry = KeyAndValue(text.Lines[i])) snapshot.entries_.emplace_back(entry->first, entry->second);
  }
  return snapshot;
}

std::string SettingsStore::ReadSetting(std::string_view key) const { return Load().Get(key); }

void SettingsStore::WriteSetting(std::string_view key, std::string_view value) const {
  const std::optional<fs::path> target = WriteTarget(file_);
  // A settings file without any write permission is the user's way of
  // keeping these settings as they are; even root, whom permissions do not
  // stop, leaves it alone. A missing one is created by the write.
  if (!target || IsWriteProtected(*target)) return;
  SettingsText text = ReadSettingsText(*target);
  if (!text.Readable) return;  // never replace a file we could not read
  std::vector<std::string>& lines = text.Lines;

  // A line break inside a value would split it into two lines of the file.
  std::string clean;
  for (const char c : value) {
    if (c != '\r' && c != '\n') clean += c;
  }
  const std::string entry = std::string(key) + "=" + clean;

  auto [begin, end] = FindSection(lines);
  if (begin == std::string::npos) {
    if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(kSettingsSection) + "]");
    lines.push_back(entry);
  } else {
    bool replaced = false;
    for (size_t i = begin; i < end && !replaced; ++i) {
      if (IsKeyLine(lines[i], key)) {
        lines[i] = entry;
        replaced = true;
      }
    }
    if (!replaced) {
      size_t insert_at = end;
      while (insert_at > begin && TrimBlanks(lines[insert_at - 1]).empty()) --insert_at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
    }
  }

  std::string out(text.ByteOrderMark ? kByteOrderMark : std::string_view());
  for (const std::string& line : lines) out += line + "\r\n";
  try {
    if (!FolderExists(target->parent_path())) fs::create_directories(target->parent_path());
    WriteFileAtomically(*target, out, Durability::kSynced);
  } catch (const std::exception&) {
    // Nothing was written; the old file is as it was.
  }
}

}  // namespace pixtrove
