#pragma once
// Where a save-all run puts the graphics it renders: files in the save
// folder, or entries of a ZIP archive. The run renders a graphic, waits
// until the sink has saved the one before (Settle), reports that one's
// progress, and only then hands the new one over (Take): the saving of one
// graphic overlaps the rendering of the next, while progress, Cancel and
// failures keep the order of a run that did one graphic at a time.

#include "core/base/file_io.h"

namespace pixtrove {

struct Program;

class GraphicSink {
 public:
  virtual ~GraphicSink() = default;

  // Takes the graphic on show (rendered by the run) to be saved under its
  // file title; it may be saved later, on another thread. checkpoint is for
  // a graphic too large to be set aside, written here and then. False when
  // the run is to stop at once, the user told already (a failed batch).
  virtual bool Take(Program& program, const Checkpoint& checkpoint) = 0;

  // Waits until the graphic taken last is saved. False when it could not
  // be: the failure has been reported, and the run stops.
  virtual bool Settle(Program& program) = 0;

  // After the run's loop, however it ended: what is still open is closed
  // (a ZIP archive's last batch and its name). False when that failed; the
  // user has been told.
  virtual bool Finish(Program& program) = 0;
};

}  // namespace pixtrove
