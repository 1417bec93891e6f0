#pragma once
// `frmSummary`: the scan report. Folder, edition, files found and the counts
// of each kind of graphic, with a check box that switches the report off for
// future scans. It sizes itself to its texts so no language cuts them off.

#include <QDialog>
#include <array>
#include <string>

#include "core/base/language.h"
#include "core/scan/scan_report.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace pixtrove {
class SettingsStore;
}

namespace pixtrove::ui {

// What the report shows: the scan's folder, edition and counts.
struct ScanSummary {
  std::string GamePath;
  std::string GameVersion;
  ScanCounts Counts;
};

class frmSummary : public QDialog {
  Q_OBJECT

 public:
  // The report of summary in texts; the check box is stored in settings.
  frmSummary(ScanSummary summary, const LangTexts& texts, SettingsStore& settings, QWidget* owner);

  void storeShowReport();
  void closeReport();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();

  const ScanSummary summary_;
  const LangTexts& texts_;
  SettingsStore& settings_;
  QLabel* lblDialogCaption_ = nullptr;
  QLabel* lblResult_ = nullptr;
  std::array<QLabel*, 16> lblReport_{};
  QFrame* Line1_ = nullptr;
  QCheckBox* chkNoShow_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
};

}  // namespace pixtrove::ui
