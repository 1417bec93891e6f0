#include "core/scan/kept_archive.h"

namespace pixtrove {

namespace {

// The largest pixel buffer kept between sprites; almost every sprite fits.
constexpr size_t kLargestKeptBuffer = size_t{1} << 20;

}  // namespace

const InputFile& KeptArchive::Open(const std::filesystem::path& path) {
  if (file_ && file_->Path().native() == path.native() && file_->StillAtPath()) return *file_;
  file_.reset();
  file_.emplace(path);
  return *file_;
}

void KeptArchive::GiveBack(PixelArray buffer) {
  if (buffer.Bytes.capacity() <= kLargestKeptBuffer) buffer_ = std::move(buffer);
}

}  // namespace pixtrove
