#pragma once
// Walking the records of a game file without reading it whole: the archive
// and font readers visit thousands of small headers laid back to back, and one
// read per header would cost a system call each, while reading a multi-megabyte
// archive whole to look at 12 bytes per sprite would waste memory. A window
// keeps one buffered stretch of the file and refills it only when a request
// leaves it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixtrove {

class InputFile;

class FileWindow {
 public:
  explicit FileWindow(const InputFile& file, size_t capacity = 64 * 1024);

  uint64_t Length() const;

  // True when count bytes at offset lie inside the file.
  bool Holds(uint64_t offset, uint64_t count) const;

  // The count bytes at offset, valid until the next call. Bytes past the end
  // of the file are an "Input past end of file" error; callers that reject
  // short files silently test Holds first.
  std::span<const uint8_t> Bytes(uint64_t offset, size_t count);

 private:
  const InputFile& file_;
  size_t capacity_;
  std::vector<uint8_t> buffer_;
  uint64_t start_ = 0;
  size_t filled_ = 0;
};

}  // namespace pixtrove
