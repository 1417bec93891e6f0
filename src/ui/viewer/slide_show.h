#pragma once
// The slide show: steps through a range of the tree's nodes, showing each
// for the delay of the settings, until the range ends (and starts again when
// the show repeats) or the user presses its button again. The toolbar button
// (`tlbTools_4`) shows pressed while the show runs; releasing it is the stop.
// The delay is a timer: between two graphics the window's thread is free.

#include <QObject>
#include <QTimer>
#include <functional>

#include "core/imaging/slide_show.h"

class QAction;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

class SlideShow : public QObject {
  Q_OBJECT

 public:
  // What the show needs of the tree: the node selected when it starts, the
  // number of nodes, and showing one node (selected, as a click would).
  struct Tree {
    std::function<int()> SelectedNode;
    std::function<int()> NodeCount;
    std::function<void(int)> ShowNode;
  };

  SlideShow(Program& program, QAction* button, Tree tree, QObject* parent);

  // The Slide Show command: starts the show, or stops the one running.
  void startOrStop();
  void stop();
  // The tree the show steps through is about to go (a closed scan, a new
  // scan, a change of language, the end of the program).
  void treeGone();
  bool running() const { return running_; }

 private:
  // Shows the next node of the range, and sets the timer for the one after.
  void step();

  Program& program_;
  QAction* button_;
  Tree tree_;
  QTimer* delay_ = nullptr;
  bool running_ = false;
  SlideShowRange range_;
  int next_ = 0;
};

}  // namespace pixtrove::ui
