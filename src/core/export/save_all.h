#pragma once
// The save-all run: every graphic node of the tree in order, each rendered
// into its picture and handed to a sink that saves it as a file or as an
// entry of a ZIP archive. The graphic on show is not touched.

#include <cstdint>
#include <string>

#include "core/export/save_context.h"

namespace pixtrove {

class GraphicSink;

class SaveAllObserver {
 public:
  virtual ~SaveAllObserver() = default;
  // After each graphic is saved: its node, the progress bar's range end and
  // the percentage text ("12 %").
  virtual void Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) = 0;
  virtual bool CancelPressed() = 0;
};

// Runs nodes 6 to the last into sink: each node's graphic is rendered (at
// the context's brightness level) and handed over, a graphic that cannot
// be rendered is reported and left out, and sink.Finish closes what is open
// after the loop however it ended. Returns true when every graphic was
// saved; false when a write or a batch failed or the run was cancelled.
bool RunSaveAll(const SaveContext& context, SaveAllObserver& observer, GraphicSink& sink);

// The same into files in the save folder, in the File format setting.
bool RunSaveAll(const SaveContext& context, SaveAllObserver& observer);

}  // namespace pixtrove
