// The parts of file access that are the same on every system.
#include "core/base/file_io.h"

#include <random>
#include <string>

#include "core/base/errors.h"
#include "core/base/path_text.h"
#include "core/base/temporary_name.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

// A temporary name is "." + target name + ".part-" + eight base-36 digits; TargetLength recognises
// exactly this shape.
constexpr std::string_view kTemporaryMark = ".part-";
constexpr std::string_view kTemporaryDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr size_t kTemporaryDigitCount = 8;

std::string TemporarySuffix() {
  // One generator per thread, seeded once, so threads naming files at once neither share state nor
  // need a lock.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::string suffix(kTemporaryMark);
  for (size_t i = 0; i < kTemporaryDigitCount; ++i) {
    suffix += kTemporaryDigits[generator() % kTemporaryDigits.size()];
  }
  return suffix;
}

}  // namespace

fs::path TemporaryName(const fs::path& path) {
  // The temporary name starts with a dot so that a file manager does not show
  // it as one more picture while it exists.
  return path.parent_path() / PathFromText("." + PathText(path.filename()) + TemporarySuffix());
}

std::optional<size_t> TargetLength(std::string_view name) {
  const size_t tail = kTemporaryMark.size() + kTemporaryDigitCount;
  // The size must exceed the tail plus the dot, so the target part is never empty. Example:
  // ".a.png.part-0123abcd" is 20 long, and 20 - 14 - 1 = 5, the length of "a.png".
  if (name.size() <= tail + 1 || name.front() != '.') return std::nullopt;
  const std::string_view end = name.substr(name.size() - tail);
  if (end.substr(0, kTemporaryMark.size()) != kTemporaryMark ||
      end.substr(kTemporaryMark.size()).find_first_not_of(kTemporaryDigits) != std::string_view::npos) {
    return std::nullopt;
  }
  return name.size() - tail - 1;
}

bool IsTemporaryFor(std::string_view file_name, std::string_view target_name) {
  const std::optional<size_t> length = TargetLength(file_name);
  // Starting at 1 skips the leading dot.
  return length && file_name.substr(1, *length) == target_name;
}

void RemoveLeftoverTemporaries(const fs::path& folder) {
  std::vector<std::string> leftovers;
  try {
    for (std::string& name : FolderEntries(folder)) {
      // Only names of the temporary shape qualify. The shape alone is not enough to delete: a copy
      // still locked by a live writer survives.
      if (TargetLength(name)) leftovers.push_back(std::move(name));
    }
  } catch (const ProgramError&) {
    return;  // writing into the folder will report why
  }
  for (const std::string& name : leftovers) RemoveIfNoWriterHolds(folder / PathFromText(name));
}

std::vector<uint8_t> InputFile::ReadAt(uint64_t offset, size_t length) const {
  // Compared as length > length_ - offset so that offset + length cannot wrap around. The limit is
  // the length at open; a file shortened since still fails inside the span ReadAt.
  if (offset > length_ || length > length_ - offset) {
    throw FileProblem(kErrInputPastEnd, path_);
  }
  std::vector<uint8_t> bytes(length);
  ReadAt(offset, bytes);
  return bytes;
}

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
  InputFile file(path);
  return file.ReadAt(0, static_cast<size_t>(file.Length()));
}

void WriteFileAtomically(const fs::path& path, std::string_view text, Durability durability) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The text goes out as one piece with no checkpoint, so the write never stops early.
  const std::span<const uint8_t> pieces[] = {bytes};
  WriteFileAtomically(path, pieces, durability);
}

}  // namespace pixtrove
