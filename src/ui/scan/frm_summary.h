#pragma once
// `frmSummary`: the scan report. Folder, edition, files found and the counts
// of each kind of graphic, with a check box that switches the report off for
// future scans. It sizes itself to its texts so no language cuts them off.

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

class frmSummary : public QDialog {
  Q_OBJECT

 public:
  frmSummary(Program& program, QWidget* owner);

  void storeShowReport();
  void closeReport();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();

  Program& program_;
  QLabel* lblDialogCaption_ = nullptr;
  QLabel* lblResult_ = nullptr;
  std::array<QLabel*, 16> lblReport_{};
  QFrame* Line1_ = nullptr;
  QCheckBox* chkNoShow_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
};

}  // namespace pixtrove::ui
