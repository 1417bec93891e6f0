#include "core/scan/file_source.h"

#include <algorithm>

#include "core/base/errors.h"
#include "core/base/file_io.h"

namespace pixtrove {

FileSource::FileSource(const InputFile& file, size_t capacity) : file_(file), capacity_(capacity) {}

uint64_t FileSource::Size() const { return file_.Length(); }

std::span<const uint8_t> FileSource::Read(uint64_t offset, size_t count) {
  const uint64_t length = file_.Length();
  if (offset > length || count > length - offset) throw MakeError(kErrInputPastEnd, file_.Path().string());
  if (offset >= start_ && offset - start_ <= filled_ && count <= filled_ - (offset - start_)) {
    return std::span<const uint8_t>(buffer_).subspan(static_cast<size_t>(offset - start_), count);
  }
  // Refill from offset on: as much as the buffer holds, more only when one
  // request is larger, and never past the end of the file (checked above).
  const auto wanted = static_cast<size_t>(std::min<uint64_t>(std::max(count, capacity_), length - offset));
  if (buffer_.size() < wanted) buffer_.resize(wanted);
  filled_ = 0;
  file_.ReadAt(offset, std::span<uint8_t>(buffer_.data(), wanted));
  start_ = offset;
  filled_ = wanted;
  return std::span<const uint8_t>(buffer_).subspan(0, count);
}

}  // namespace pixtrove
