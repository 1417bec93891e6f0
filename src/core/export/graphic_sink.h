#pragma once
// Where a save-all run puts the graphics it renders: files in the save
// folder, or entries of a ZIP archive. The run hands each rendered graphic
// over (Take) and goes on rendering; a sink may save graphics later, on
// another thread. The run settles them in the order it took them (Settle),
// showing each one's progress and asking about Cancel only then: progress,
// Cancel and failures keep the order of a run that saved one graphic at a
// time, however far the saving runs behind.

#include <memory>
#include <optional>
#include <string>

#include "core/base/file_io.h"
#include "core/base/problems.h"
#include "core/imaging/picture.h"

namespace pixtrove {

class GraphicSink {
 public:
  virtual ~GraphicSink() = default;

  // Takes a graphic the run rendered, to be saved under title (a file name
  // in the save folder, or an entry's name). False when the run is to stop
  // at once, the reason recorded in met (a failed batch).
  virtual bool Take(std::unique_ptr<const Picture> graphic, std::string title, Problems& met) = 0;

  // Settles the oldest graphic taken and not settled yet: nothing when it is
  // still being saved and wait is false; otherwise false when it could not
  // be saved (the failure is recorded in met and the run stops), true when
  // it was saved or abandoned at a checkpoint. A graphic too large to be set
  // aside is saved here, stopping at checkpoint.
  virtual std::optional<bool> Settle(bool wait, const Checkpoint& checkpoint, Problems& met) = 0;

  // Whether the graphics taken and not settled yet hold all the memory the
  // sink may keep: the run then waits for the oldest before it renders more.
  virtual bool Full() const = 0;

  // A file that describes the graphics saved (graphics.json), to go beside
  // them under name. False when it could not be written (recorded in met).
  virtual bool Attach(const std::string& name, std::string content, Problems& met) = 0;

  // After the run's loop, however it ended (completed: it went through
  // every graphic, without a Cancel or a failure): graphics not settled are
  // dropped without a trace, and what is open is closed (a ZIP archive's
  // last batch and its name). False when that failed; what the user is to
  // be told is recorded in met.
  virtual bool Finish(bool completed, Problems& met) = 0;
};

}  // namespace pixtrove
