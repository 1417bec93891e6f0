#pragma once
// The save-all run: every graphic node of the tree in order, each made the
// graphic on show (ShowGraphic), as when the user selects it, and handed to
// a sink that saves it as a file or as an entry of a ZIP archive.

#include <cstdint>
#include <functional>
#include <string>

#include "core/export/save_context.h"

namespace pixtrove {

class GraphicSink;

// Makes the graphic of a tree node the graphic on show, with the status
// texts that follow the node, as when the user selects it, but without
// drawing it: true when it was made, false when its show failed (the user
// has been told).
using ShowNode = std::function<bool(int32_t node_index)>;

class SaveAllObserver {
 public:
  virtual ~SaveAllObserver() = default;
  // After each graphic is saved: its node, the progress bar's range end and
  // the percentage text ("12 %").
  virtual void Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) = 0;
  // Called after each 750 ms of accumulated graphic work: the only point at
  // which the user's input is handled.
  virtual void ProcessEvents() = 0;
  virtual bool CancelPressed() = 0;
};

// Runs nodes 6 to the last into sink: the status texts follow each node,
// its graphic is rendered and handed over, and sink.Finish closes what is
// open after the loop however it ended. The graphic surface is released at
// the end: after a run no graphic is shown. Returns true when every graphic
// was saved; false when a write or a batch failed or the run was cancelled.
bool RunSaveAll(const SaveContext& context, const ShowNode& show, SaveAllObserver& observer, GraphicSink& sink);

// The same into files in the save folder, in the File format setting.
bool RunSaveAll(const SaveContext& context, const ShowNode& show, SaveAllObserver& observer);

}  // namespace pixtrove
