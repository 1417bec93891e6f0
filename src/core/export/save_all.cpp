#include "core/export/save_all.h"

#include <chrono>
#include <optional>

#include "core/app/program.h"
#include "core/base/file_io.h"
#include "core/base/numbers.h"
#include "core/export/file_sink.h"
#include "core/export/graphic_sink.h"
#include "core/imaging/surface.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

namespace {

using Clock = std::chrono::steady_clock;

// Events are handled after this much graphic work, never more often: a run
// over thousands of small sprites would otherwise spend its time repainting.
constexpr std::chrono::milliseconds kEventInterval{750};

// One run: its loop, and the state that lives as long as it does.
class SaveAllRun {
 public:
  SaveAllRun(Program& program, SaveAllObserver& observer, GraphicSink& sink)
      : program_(program), viewer_(program.viewer), observer_(observer), sink_(sink) {}

  bool Run();

 private:
  struct Rendered {
    int32_t Node = 0;
    bool Taken = false;  // handed to the sink; false when its show failed
  };

  bool Render(int32_t node);
  bool Settle(const Rendered& rendered);
  bool Checkpoint();

  Program& program_;
  Viewer& viewer_;
  SaveAllObserver& observer_;
  GraphicSink& sink_;
  int32_t last_ = 0;
  Clock::duration elapsed_{};   // graphic work since the window's last turn
  Clock::time_point started_{};
  bool abandoned_ = false;  // a Cancel at a checkpoint gave up a graphic
  bool failed_ = false;     // a graphic could not be saved
};

// Most graphics take milliseconds, and the events wait for the end of one.
// A sprite of a thousand million pixels takes many seconds by itself: its
// reading and writing stop at checkpoints, where the events get their turn
// on the same rhythm, and a Cancel abandons that graphic.
bool SaveAllRun::Checkpoint() {
  const auto now = Clock::now();
  if (elapsed_ + (now - started_) >= kEventInterval) {
    observer_.ProcessEvents();
    elapsed_ = {};
    started_ = Clock::now();
  }
  abandoned_ = observer_.CancelPressed();
  return !abandoned_;
}

// The status texts follow the node, as when the user selects it, and its
// graphic becomes the graphic on show without being drawn.
bool SaveAllRun::Render(int32_t node) {
  const auto key = SetGraphicStatus(ViewOf(program_), node);
  return key && ShowGraphic(ViewOf(program_), *key, node);
}

// Waits for the graphic rendered before to be saved, then shows its
// progress and gives the window its turn when it is due. False when the run
// stops here: the graphic failed, or the user cancelled.
bool SaveAllRun::Settle(const Rendered& rendered) {
  started_ = Clock::now();
  if (rendered.Taken && !sink_.Settle(program_)) failed_ = true;
  elapsed_ += Clock::now() - started_;

  const double share =
      static_cast<double>(rendered.Node) / static_cast<double>(program_.game.Tree.size()) * 100.0;
  observer_.Progress(rendered.Node, last_, std::to_string(static_cast<int64_t>(RoundHalfEven(share))) + " %");
  if (elapsed_ >= kEventInterval) {
    observer_.ProcessEvents();
    elapsed_ = {};
  }
  return !failed_ && !observer_.CancelPressed();
}

// Each graphic is rendered while the one before is being saved; the one
// before is settled (its progress shown, Cancel asked) before the new one is
// handed over. A Cancel or a failure therefore leaves exactly the files of
// the graphics whose progress was shown, as a run of one graphic at a time
// would.
bool SaveAllRun::Run() {
  // A run killed while it replaced earlier files left their hidden
  // temporary copies; this run is about to write the same names again.
  RemoveLeftoverTemporaries(program_.SavePath, ".bmp");
  // The run owns the display: the window's redraws while it handles events
  // draw nothing, and Auto Save finds nothing to do.
  viewer_.DisplayBusy = true;
  viewer_.SaveAllCheckpoint = [this] { return Checkpoint(); };

  last_ = static_cast<int32_t>(program_.game.Tree.size());
  std::optional<Rendered> before;
  bool stopped = false;
  for (int32_t node = kFirstGraphicNode; node <= last_; ++node) {
    started_ = Clock::now();
    const bool shown = Render(node);
    elapsed_ += Clock::now() - started_;
    if (before && !Settle(*before)) {
      stopped = true;
      break;
    }
    started_ = Clock::now();
    if (shown && !sink_.Take(program_, viewer_.SaveAllCheckpoint)) {
      stopped = true;  // a failed batch: told already, nothing more goes in
      before.reset();
      break;
    }
    elapsed_ += Clock::now() - started_;
    before = Rendered{node, shown};
  }
  // A Cancel pressed after the last graphic is saved comes too late to
  // leave anything out.
  if (!stopped && before) Settle(*before);
  const bool completed = !stopped && !failed_ && !abandoned_;
  viewer_.SaveAllCheckpoint = nullptr;

  // What a ZIP run took goes into the archive whether the loop ran to its
  // end, was cancelled or stopped at a file that could not be written; only
  // a failed batch leaves nothing more to add.
  const bool finished = sink_.Finish(program_);

  // After a run no graphic is shown. Released here, while the run still
  // owns the display: a redraw that came between the run's end and the
  // window's clean-up would otherwise find the last graphic unsaved and,
  // with Auto Save on, write it beside the archive.
  FreeSurface(viewer_);
  viewer_.DisplayBusy = false;
  return completed && finished;
}

}  // namespace

bool RunSaveAll(Program& program, SaveAllObserver& observer, GraphicSink& sink) {
  return SaveAllRun(program, observer, sink).Run();
}

bool RunSaveAll(Program& program, SaveAllObserver& observer) {
  FileSink files;
  return RunSaveAll(program, observer, files);
}

}  // namespace pixtrove
