#pragma once
// `frmSaveAll`: the progress dialog of Save All, Save all to ZIP and Save
// Sprite Sheet. The run itself is the core's (RunSaveAll, RunSheetExport),
// on a thread of its own; the dialog
// starts it when it first comes up, shows its progress as it arrives, and
// turns Cancel and the close box into the `CancelPressed` flag the run asks
// after each graphic. The window's thread only draws and answers input; the
// problems the run met are shown when it is over, before the dialog goes.

#include <QDialog>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/export/save_all.h"
#include "core/export/save_context.h"
#include "core/export/sprite_sheet.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pixtrove {
class GraphicSink;
class Host;
}

namespace pixtrove::ui {

class frmSaveAll : public QDialog, public SaveAllObserver {
  Q_OBJECT

 public:
  // The Load handling: placed beside owner, texts, layout and icon. The run
  // saves with context; with zip, it feeds that archive, without, it writes
  // files. The problems it met are shown through host.
  frmSaveAll(Host& host, SaveContext context, QWidget* owner, GraphicSink* zip = nullptr);
  // The same for the sprite sheets of options.
  frmSaveAll(Host& host, SaveContext context, QWidget* owner, const SheetOptions& options);
  // The same for another run (an animation, a new archive) that reports to
  // the dialog as Save All does. With counted false its progress has no
  // count (an animation's frames go into one file): the bar only shows that
  // it is under way.
  using Run = std::function<void(SaveAllObserver& observer, Problems& met)>;
  frmSaveAll(Host& host, SaveContext context, QWidget* owner, Run run, bool counted);
  ~frmSaveAll() override;

  void cancelRun();

  // SaveAllObserver, called on the run's thread.
  void Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) override;
  bool CancelPressed() override { return cancel_pressed_; }

  // Runs on the window's thread after each graphic's progress has been
  // shown, with its node, while the run waits: lets a test press Cancel or
  // disturb the save folder at an exact point. Without it, the run never
  // waits for the window, and the dialog shows the latest progress.
  std::function<void(int)> AfterProgress;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape acts as Cancel, as the close box does

 private:
  void Activate();
  void ShowProgress(int32_t node_index, int32_t node_count, const std::string& percent_text);
  void ShowLatestProgress();
  void Finish();

  Host& host_;
  const SaveContext context_;
  GraphicSink* zip_ = nullptr;
  std::optional<SheetOptions> sheet_;
  Run run_of_its_own_;
  bool counted_ = true;
  bool activated_ = false;
  bool running_ = false;
  std::atomic<bool> cancel_pressed_ = false;
  Problems problems_;  // the run thread's until it has ended
  std::thread run_;

  // The latest progress, from the run's thread; one update of the dialog
  // at a time is queued for it.
  std::mutex progress_mutex_;
  int32_t latest_node_ = 0;
  int32_t latest_count_ = 0;
  std::string latest_text_;
  std::atomic<bool> progress_queued_ = false;

  QLabel* lblDialogCaption_ = nullptr;
  QLabel* pbxIcon_ = nullptr;
  QLabel* lblProgress_ = nullptr;
  QProgressBar* prbSaveProgress_ = nullptr;
  QPushButton* CancelButton_ = nullptr;
};

}  // namespace pixtrove::ui
