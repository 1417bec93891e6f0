#pragma once
// The graphics of a save-all run as files in the save folder, written by the
// run itself as each graphic is rendered. Each file is written atomically,
// so no half-written file ever stands under a graphic's name.
//
// A writer thread was measured here and lost: most graphics are small
// sprites whose file takes microseconds, and the two thread wake-ups per
// graphic cost more than rendering the next graphic meanwhile saved (PNG
// export 1.7 s against 0.6 s on the full sample).

#include <optional>
#include <string>

#include "core/base/errors.h"
#include "core/export/graphic_sink.h"

namespace pixtrove {

class FileSink final : public GraphicSink {
 public:
  // Writes the graphic on show under its name (a huge one stops at the
  // checkpoints, where a Cancel abandons it).
  bool Take(Program& program, const Checkpoint& checkpoint) override;
  // A failed write is reported here, after the graphic's turn, as the error
  // report of the BMP writer.
  bool Settle(Program& program) override;
  bool Finish(Program&) override { return true; }

 private:
  std::optional<ProgramError> failure_;
};

}  // namespace pixtrove
