/*
 * Reuses the held file while the path matches and it is still there unchanged; otherwise reopens
 * it.
 */
#include "core/scan/kept_archive.h"

namespace pixtrove {

const InputFile& KeptArchive::Open(const std::filesystem::path& path) {
  if (file_ && file_->Path().native() == path.native() && file_->StillAtPath()) return *file_;
  file_.reset();
  file_.emplace(path);
  return *file_;
}

}  // namespace pixtrove
