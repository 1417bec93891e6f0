#include "ui/viewer/slide_show.h"

#include <QAction>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "core/app/program.h"
#include "core/imaging/slide_show.h"

namespace pixtrove::ui {

namespace {
constexpr qint64 kDelaySliceMs = 10;  // the wait between two looks at the stop
}  // namespace

SlideShow::SlideShow(Program& program, QAction* button, Tree tree, QObject* parent)
    : QObject(parent), program_(program), button_(button), tree_(std::move(tree)) {}

void SlideShow::startOrStop() {
  if (running_) {
    // The stop signal: the running loop notices the released button.
    stop();
    return;
  }
  button_->setChecked(true);
  running_ = true;
  run();
}

void SlideShow::stop() {
  button_->setChecked(false);
  running_ = false;
}

void SlideShow::treeGone() {
  stop();
  ++tree_generation_;
}

void SlideShow::run() {
  const uint64_t generation = tree_generation_;
  const SlideShowRange range = ComputeSlideShowRange(tree_.SelectedNode(), program_.SlideShowCount, tree_.NodeCount());
  // An empty range would repeat without ever letting events in.
  if (range.Last >= range.First) {
    do {
      for (int node = range.First; node <= range.Last; ++node) {
        if (!button_->isChecked()) return;  // whoever released it reset the flag
        tree_.ShowNode(node);
        if (!wait(generation)) return;
      }
    } while (program_.SlideShowRepeat);
  }
  stop();
}

bool SlideShow::wait(uint64_t generation) {
  QPointer<SlideShow> alive(this);
  QElapsedTimer waited;
  waited.start();
  const qint64 delay = std::max<int16_t>(program_.SlideShowDelay, 0);
  do {
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(delay - waited.elapsed(), 0, kDelaySliceMs)));
    program_.host.Yield();
    // When the tree has gone meanwhile, treeGone has already released the
    // button, and no node may be touched again.
    if (!alive || generation != tree_generation_) return false;
    if (!button_->isChecked()) return false;
  } while (waited.elapsed() < delay);
  return true;
}

}  // namespace pixtrove::ui
