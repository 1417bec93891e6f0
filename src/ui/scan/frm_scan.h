#pragma once
// `frmScan`: the modal dialog in which the scan runs. It shows a heading, an
// animation with a row of dots and a Cancel button; the scan itself is the
// core's ScanGame, which yields to pending events at fixed points so that
// the animation moves and Cancel is heard.

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

class frmScan : public QDialog {
  Q_OBJECT

 public:
  // show_tree runs when the scan has finished, before the report: the main
  // window shows the tree and the Map Palette items then.
  frmScan(Program& program, QWidget* owner, std::function<void()> show_tree);

  void cancelScan();
  void showNextAnimationFrame();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ComposeFrames();
  void Activate();
  void ScanGame();

  Program& program_;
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
