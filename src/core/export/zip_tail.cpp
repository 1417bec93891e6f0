#include "export/zip_tail.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/errors.h"
#include "app/file_io.h"

namespace pixtrove {

namespace {

// End of central directory (22 bytes plus a comment of up to 65535 bytes):
//   0 u32 signature 0x06054b50   10 u16 entries in total
//   4 u16 this disk              12 u32 central directory size
//   6 u16 disk of the directory  16 u32 central directory offset
//   8 u16 entries on this disk   20 u16 comment length
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint64_t kEndSize = 22;
constexpr uint64_t kLongestComment = 0xFFFF;
// Zip64 locator, 20 bytes right before the end record:
//   0 u32 signature 0x07064b50   8 u64 offset of the zip64 end record
constexpr uint32_t kLocatorSignature = 0x07064b50;
constexpr uint64_t kLocatorSize = 20;
// Zip64 end record: 0 u32 signature 0x06064b50 ... 40 u64 directory size.
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint64_t kZip64EndFixedSize = 56;

uint64_t LittleEndian(const uint8_t* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

std::optional<ArchiveTail> ReadArchiveTail(const std::filesystem::path& path) {
  try {
    const InputFile file(path);
    const uint64_t length = file.Length();
    if (length < kEndSize) return std::nullopt;
    const uint64_t window = std::min(length, kEndSize + kLongestComment);
    const std::vector<uint8_t> end = file.ReadAt(length - window, static_cast<size_t>(window));

    // The last end record whose comment reaches exactly to the end of the file.
    std::optional<uint64_t> found;
    for (uint64_t at = window - kEndSize + 1; at-- > 0;) {
      if (LittleEndian(&end[at], 4) == kEndSignature &&
          at + kEndSize + LittleEndian(&end[at + 20], 2) == window) {
        found = at;
        break;
      }
    }
    if (!found) return std::nullopt;
    const uint64_t end_position = length - window + *found;
    uint64_t directory_size = LittleEndian(&end[*found + 12], 4);

    // Where the directory ends: the end record, or the zip64 end record when
    // the archive has one. Adding entries starts writing at that point minus
    // the directory's size, whatever offset the records claim (an archive
    // with a stub in front of it is read the same way).
    uint64_t directory_end = end_position;
    if (end_position >= kLocatorSize) {
      const std::vector<uint8_t> locator = file.ReadAt(end_position - kLocatorSize, kLocatorSize);
      if (LittleEndian(locator.data(), 4) == kLocatorSignature) {
        const uint64_t zip64_end = LittleEndian(&locator[8], 8);
        if (zip64_end > end_position || end_position - zip64_end < kZip64EndFixedSize) return std::nullopt;
        const std::vector<uint8_t> record = file.ReadAt(zip64_end, kZip64EndFixedSize);
        if (LittleEndian(record.data(), 4) != kZip64EndSignature) return std::nullopt;
        directory_size = LittleEndian(&record[40], 8);
        directory_end = zip64_end;
      }
    }
    if (directory_size > directory_end) return std::nullopt;

    ArchiveTail tail;
    tail.Offset = directory_end - directory_size;
    tail.Bytes = file.ReadAt(tail.Offset, static_cast<size_t>(length - tail.Offset));
    return tail;
  } catch (const ProgramError&) {
    return std::nullopt;
  }
}

bool RestoreArchiveTail(const std::filesystem::path& path, const ArchiveTail& tail) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool restored = ::ftruncate(fd, static_cast<off_t>(tail.Offset)) == 0;
  size_t done = 0;
  while (restored && done < tail.Bytes.size()) {
    const ssize_t n = ::pwrite(fd, tail.Bytes.data() + done, tail.Bytes.size() - done,
                               static_cast<off_t>(tail.Offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) restored = false;
    else done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 && restored;
}

}  // namespace pixtrove
