#include "export/save_all.h"

#include <chrono>

#include "app/numbers.h"
#include "app/program.h"
#include "export/zip_archive.h"
#include "imaging/surface.h"
#include "scan/graphic_tree.h"

namespace pixtrove {

namespace {
// Events are handled after this much graphic work, never more often: a run
// over thousands of small sprites would otherwise spend its time repainting.
constexpr std::chrono::milliseconds kEventInterval{750};
constexpr int32_t kFirstGraphicNode = 6;
}  // namespace

bool RunSaveAll(Program& program, SaveAllObserver& observer) {
  Viewer& viewer = program.viewer;
  viewer.SaveAllRunning = true;
  viewer.SaveFailed = false;

  const auto last = static_cast<int32_t>(program.game.Tree.size());
  std::chrono::steady_clock::duration elapsed{};
  bool completed = true;
  for (int32_t node = kFirstGraphicNode; node <= last; ++node) {
    const auto started = std::chrono::steady_clock::now();
    NodeClick(program, node);
    if (!viewer.SaveAllRunning) {  // stopped from inside, by a failed archive batch
      completed = false;
      break;
    }
    elapsed += std::chrono::steady_clock::now() - started;

    const double share = static_cast<double>(node) / static_cast<double>(program.game.Tree.size()) * 100.0;
    observer.Progress(node, last, std::to_string(static_cast<int64_t>(RoundHalfEven(share))) + " %");
    if (elapsed >= kEventInterval) {
      observer.ProcessEvents();
      elapsed = {};
    }
    if (viewer.SaveFailed || observer.CancelPressed()) {
      completed = node == last && !viewer.SaveFailed;
      break;
    }
  }

  // What a ZIP run wrote goes into the archive whether the loop ran to its
  // end, was cancelled or stopped at a file that could not be written; only
  // a failed batch, which cleared ZipRunning, leaves nothing more to add.
  bool zipped = true;
  if (viewer.ZipRunning) zipped = FinalZipBatchStep(program);

  // After a run no graphic is shown. Released here, while the run still
  // owns the display: a redraw that came between the run's end and the
  // window's clean-up would otherwise find the last graphic unsaved and,
  // with Auto Save on, write it beside the archive.
  FreeSurface(viewer);
  viewer.SaveAllRunning = false;
  viewer.ZipRunning = false;
  return completed && zipped && !viewer.SaveFailed;
}

}  // namespace pixtrove
