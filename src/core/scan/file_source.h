#pragma once
// A game file as the bytes of a ByteReader, without reading it whole: the
// archive and font readers visit thousands of small headers laid back to
// back, and one read per header would cost a system call each, while reading
// a multi-megabyte archive whole to look at 12 bytes per sprite would waste
// memory. The source keeps one buffered stretch of the file and refills it
// only when a request leaves it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/byte_reader.h"

namespace pixtrove {

class InputFile;

class FileSource final : public ByteSource {
 public:
  explicit FileSource(const InputFile& file, size_t capacity = 64 * 1024);

  uint64_t Size() const override;
  std::span<const uint8_t> Read(uint64_t offset, size_t count) override;

 private:
  const InputFile& file_;
  size_t capacity_;
  std::vector<uint8_t> buffer_;
  uint64_t start_ = 0;
  size_t filled_ = 0;
};

}  // namespace pixtrove
