#pragma once
// The tail of a ZIP archive: its central directory and end records, which
// adding entries in place overwrites. Keeping a copy before a batch lets a
// failed batch put the archive back exactly as it was, a complete valid ZIP.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pixtrove {

struct ArchiveTail {
  uint64_t Offset = 0;         // where the central directory starts on disk
  std::vector<uint8_t> Bytes;  // from Offset to the end of the file
};

// The tail of the archive at path; nothing when the file cannot be read or
// holds no end-of-central-directory record (a damaged archive is not to be
// written to).
std::optional<ArchiveTail> ReadArchiveTail(const std::filesystem::path& path);

// Cuts the file back to tail.Offset and writes the tail again. Returns false
// when the file could not be restored.
bool RestoreArchiveTail(const std::filesystem::path& path, const ArchiveTail& tail);

}  // namespace pixtrove
