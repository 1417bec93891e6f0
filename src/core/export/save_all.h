#pragma once
// The save-all run: every graphic node of the tree in order, each shown
// through the ordinary selection path while SaveAllRunning makes the display
// write it instead of drawing it.

#include <cstdint>
#include <string>

namespace pixtrove {

struct Program;

class SaveAllObserver {
 public:
  virtual ~SaveAllObserver() = default;
  // After each graphic: its node, the progress bar's range end and the
  // percentage text ("12 %").
  virtual void Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) = 0;
  // Called after each 750 ms of accumulated graphic work: the only point at
  // which the user's input is handled.
  virtual void ProcessEvents() = 0;
  virtual bool CancelPressed() = 0;
};

// Runs nodes 6 to the last. With ZipRunning set (PrepareZipExport) the
// graphics go into the archive in batches, the last one after the loop, and
// the archive is put under its name. The graphic surface is released at the
// end: after a run no graphic is shown. Returns true
// when every graphic was written (and archived); false when a write or a
// batch failed or the run was cancelled.
bool RunSaveAll(Program& program, SaveAllObserver& observer);

}  // namespace pixtrove
