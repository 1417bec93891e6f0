#pragma once
// A sprite archive kept open from one sprite to the next. A save-all run
// reads thousands of sprites from a handful of archives in a row; opening
// and closing the archive for each one cost about as much as reading its
// pixels. Before each sprite the file at the archive's path is checked to
// be still the one held, unchanged (one stat); when it is not, it is opened
// anew, so an archive that vanished, was replaced or changed since is met
// exactly as by a sprite rendered on its own, with the same error. Whoever
// renders (one per thread) owns one and closes it when done.

#include <filesystem>
#include <optional>

#include "core/base/file_io.h"

namespace pixtrove {

class KeptArchive {
 public:
  // The file at path, open: the one held when it is still there unchanged,
  // otherwise opened now (which throws as InputFile does).
  const InputFile& Open(const std::filesystem::path& path);

 private:
  std::optional<InputFile> file_;
};

}  // namespace pixtrove
