/*
 * Runs the slide show on a single-shot timer: startOrStop works out the range from the selected
 * node, checks the button and shows the first node, and each timeout shows the next node and
 * rearms the timer. The show stops when the range ends without repeat, when the button is found
 * released, or through stop and treeGone.
 */
#include "ui/viewer/slide_show.h"

#include <QAction>
#include <algorithm>

#include "core/app/program.h"

namespace pixtrove::ui {

SlideShow::SlideShow(Program& program, QAction* button, Tree tree, QObject* parent)
    : QObject(parent), program_(program), button_(button), tree_(std::move(tree)), delay_(new QTimer(this)) {
  // Each step arms the timer for the one after, so once a step stops the show no timer is left
  // pending.
  delay_->setSingleShot(true);
  connect(delay_, &QTimer::timeout, this, &SlideShow::step);
}

void SlideShow::startOrStop() {
  if (running_) {
    stop();
    return;
  }
  range_ = ComputeSlideShowRange(tree_.SelectedNode(), program_.SlideShowCount, tree_.NodeCount());
  // A range whose last node comes before its first is empty; stop still releases the button.
  if (range_.Last < range_.First) {
    stop();
    return;
  }
  button_->setChecked(true);
  running_ = true;
  // The first call to step shows range_.First at once, without waiting for a delay.
  next_ = range_.First;
  step();
}

void SlideShow::stop() {
  delay_->stop();
  button_->setChecked(false);
  running_ = false;
}

void SlideShow::treeGone() { stop(); }

void SlideShow::step() {
  // Whoever released the button ended the show.
  if (!running_ || !button_->isChecked()) {
    stop();
    return;
  }
  if (next_ > range_.Last) {
    if (!program_.SlideShowRepeat) {
      stop();
      return;
    }
    // With repeat on, a range of nodes 5 to 7 shows 5, 6, 7, 5, 6, and so on.
    next_ = range_.First;
  }
  tree_.ShowNode(next_++);
  // Showing may have ended the show (a message box while the tree went).
  if (running_) delay_->start(std::max<int16_t>(program_.SlideShowDelay, 0));
}

}  // namespace pixtrove::ui
