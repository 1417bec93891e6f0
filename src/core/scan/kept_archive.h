#pragma once
// The archive a save-all run reads its sprites from, kept open from one
// sprite to the next. A run reads thousands of sprites from a handful of
// archives in a row; opening and closing the archive for each one cost
// about as much as reading its pixels. Before each sprite the file at the
// archive's path is checked to be still the one held, unchanged (one stat);
// when it is not, it is opened anew, so an archive that vanished, was
// replaced or changed since is met exactly as by a sprite shown on its own,
// with the same error. The run owns it and closes it when it ends.
//
// It keeps the memory of the pixels shown before as well: the next sprite
// is read into it instead of a new allocation each time.

#include <filesystem>
#include <optional>
#include <utility>

#include "core/base/file_io.h"
#include "core/formats/pixel_array.h"

namespace pixtrove {

class KeptArchive {
 public:
  // The file at path, open: the one held when it is still there unchanged,
  // otherwise opened now (which throws as InputFile does).
  const InputFile& Open(const std::filesystem::path& path);

  // A buffer to read the next sprite into (empty at first), and the one it
  // replaced on show, given back. A huge one is let go rather than held to
  // the end of the run.
  PixelArray TakeBuffer() { return std::move(buffer_); }
  void GiveBack(PixelArray buffer);

 private:
  std::optional<InputFile> file_;
  PixelArray buffer_;
};

}  // namespace pixtrove
