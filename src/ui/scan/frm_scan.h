#pragma once
// `frmScan`: the modal dialog in which the scan runs. It shows a heading, an
// animation with a row of dots and a Cancel button; the scan itself is the
// core's ScanGame, on a thread of its own, which asks the Cancel flag at
// fixed points. The window's thread meanwhile moves the animation and
// hears Cancel.

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <thread>

#include "core/base/problems.h"

class QLabel;
class QPushButton;
class QTimer;

namespace pixtrove {
class Host;
struct Program;
}

namespace pixtrove::ui {

class frmScan : public QDialog {
  Q_OBJECT

 public:
  // show_tree runs when the scan has finished, after the problems it met
  // are shown and before the report: the main window shows the tree and the
  // Map Palette items then. The scan runs on a thread of its own and reaches
  // the window through run_host, which carries its calls over to the
  // window's thread.
  frmScan(Program& program, Host& run_host, QWidget* owner, std::function<void()> show_tree);
  ~frmScan() override;

  void cancelScan();
  void showNextAnimationFrame();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ComposeFrames();
  void Activate();
  void Finish();

  Program& program_;
  Host& run_host_;
  std::thread run_;
  Problems problems_;  // the run thread's until it has ended
  std::function<void()> show_tree_;
  int animation_frame_ = 0;
  int animation_offset_ = 0;
  bool activated_ = false;
  bool may_close_ = false;

  QLabel* lblDialogCaption_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QLabel* lblAnimate_ = nullptr;
  QLabel* pbxAnimate_ = nullptr;
  std::array<QPixmap, 7> pbxTemp_;  // frames 1 to 6 at 1..6
  QTimer* timAnimationTimer_ = nullptr;
};

}  // namespace pixtrove::ui
