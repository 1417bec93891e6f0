#pragma once
// The slide show: steps through a range of the tree's nodes, showing each
// for the delay of the settings, until the range ends (and starts again when
// the show repeats) or the user presses its button again. The toolbar button
// (`tlbTools_4`) shows pressed while the show runs; releasing it is the stop.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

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
  void run();
  // The delay after a graphic, in short slices with the events let in after
  // each, so the window stays drawn and a stop acts at once. False when the
  // show is to end.
  bool wait(uint64_t generation);

  Program& program_;
  QAction* button_;
  Tree tree_;
  bool running_ = false;
  // Raised by every treeGone, so a running show notices that its tree has
  // gone while the events ran.
  uint64_t tree_generation_ = 0;
};

}  // namespace pixtrove::ui
