#pragma once
// The save-all run: every graphic node of the tree in order, each rendered
// into its picture and handed to a sink that saves it as a file or as an
// entry of a ZIP archive. The graphic on show is not touched.

#include <cstdint>
#include <string>

#include "core/base/problems.h"
#include "core/export/save_context.h"

namespace pixtrove {

class GraphicSink;

// How a run ended.
enum class RunEnd {
  kDone,       // every graphic went through
  kCancelled,  // the user stopped it
  kFailed,     // a file, a batch or the archive could not be written
};

class SaveAllObserver {
 public:
  virtual ~SaveAllObserver() = default;
  // After each graphic is saved: its node, the progress bar's range end and
  // the percentage text ("12 %").
  virtual void Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) = 0;
  virtual bool CancelPressed() = 0;
};

// The percentage text of done steps of count ("12 %"): the share rounded
// half to even; "100 %" when there are none.
std::string ProgressText(int64_t done, int64_t count);

// Runs nodes 6 to the last (or the context's selection) into sink: each node's graphic is rendered (at
// the context's brightness level) and handed over, a graphic that cannot
// be rendered is recorded in met and left out, and sink.Finish closes what
// is open after the loop however it ended. Every problem met goes into met,
// in the order met, for the front end to show when the run is over.
RunEnd RunSaveAll(const SaveContext& context, SaveAllObserver& observer, GraphicSink& sink, Problems& met);

// The same into files in the save folder, in the File format setting.
RunEnd RunSaveAll(const SaveContext& context, SaveAllObserver& observer, Problems& met);

}  // namespace pixtrove
