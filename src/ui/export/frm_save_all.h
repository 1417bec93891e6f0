#pragma once
// `frmSaveAll`: the progress dialog of Save All and Save all to ZIP. The run
// itself is the core's (RunSaveAll); the dialog starts it when it first comes
// up, shows its progress, and turns Cancel and the close box into the
// `CancelPressed` flag the run looks at.

#include <QDialog>
#include <functional>

#include "core/export/save_all.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pixtrove {
struct Program;
class GraphicSink;
}

namespace pixtrove::ui {

class frmSaveAll : public QDialog, public SaveAllObserver {
  Q_OBJECT

 public:
  // The Load handling: placed beside owner, texts, layout and icon. With
  // zip, the run feeds that archive; without, it writes files.
  frmSaveAll(Program& program, QWidget* owner, GraphicSink* zip = nullptr);

  void cancelRun();
  // True when the run went through every graphic without a failure.
  bool Completed() const { return completed_; }

  // SaveAllObserver
  void Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) override;
  void ProcessEvents() override;
  bool CancelPressed() override { return cancel_pressed_; }

  // Runs after each graphic's progress has been shown, with its node; lets a
  // test press Cancel or disturb the save folder at an exact point.
  std::function<void(int)> AfterProgress;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape acts as Cancel, as the close box does

 private:
  void Activate();

  Program& program_;
  GraphicSink* zip_;
  bool activated_ = false;
  bool running_ = false;
  bool cancel_pressed_ = false;
  bool completed_ = false;

  QLabel* lblDialogCaption_ = nullptr;
  QLabel* pbxIcon_ = nullptr;
  QLabel* lblProgress_ = nullptr;
  QProgressBar* prbSaveProgress_ = nullptr;
  QPushButton* CancelButton_ = nullptr;
};

}  // namespace pixtrove::ui
