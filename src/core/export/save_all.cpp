#include "core/export/save_all.h"

#include <chrono>

#include "core/base/file_io.h"
#include "core/base/numbers.h"
#include "core/app/program.h"
#include "core/export/zip_archive.h"
#include "core/imaging/surface.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

namespace {
// Events are handled after this much graphic work, never more often: a run
// over thousands of small sprites would otherwise spend its time repainting.
constexpr std::chrono::milliseconds kEventInterval{750};
}  // namespace

bool RunSaveAll(Program& program, SaveAllObserver& observer) {
  Viewer& viewer = program.viewer;
  // A run killed while it replaced earlier files left their hidden
  // temporary copies; this run is about to write the same names again.
  RemoveLeftoverTemporaries(program.SavePath, ".bmp");
  viewer.SaveAllRunning = true;
  viewer.SaveFailed = false;

  const auto last = static_cast<int32_t>(program.game.Tree.size());
  std::chrono::steady_clock::duration elapsed{};
  auto started = std::chrono::steady_clock::now();
  bool abandoned = false;
  // Most graphics take milliseconds, and the events wait for the end of one.
  // A sprite of a thousand million pixels takes many seconds by itself: its
  // reading and writing stop at checkpoints, where the events get their turn
  // on the same rhythm, and a Cancel abandons that graphic.
  viewer.SaveAllCheckpoint = [&] {
    const auto now = std::chrono::steady_clock::now();
    if (elapsed + (now - started) >= kEventInterval) {
      observer.ProcessEvents();
      elapsed = {};
      started = std::chrono::steady_clock::now();
    }
    abandoned = observer.CancelPressed();
    return !abandoned;
  };
  bool completed = true;
  for (int32_t node = kFirstGraphicNode; node <= last; ++node) {
    started = std::chrono::steady_clock::now();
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
      completed = node == last && !viewer.SaveFailed && !abandoned;
      break;
    }
  }
  viewer.SaveAllCheckpoint = nullptr;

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
