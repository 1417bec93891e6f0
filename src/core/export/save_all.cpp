#include "export/save_all.h"

#include <chrono>

#include "app/numbers.h"
#include "app/program.h"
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

  viewer.SaveAllRunning = false;
  viewer.ZipRunning = false;
  return completed && !viewer.SaveFailed;
}

}  // namespace pixtrove
