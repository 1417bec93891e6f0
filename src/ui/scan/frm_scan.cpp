/*
 * Builds the scan dialog, lays it out from twips, and runs the core's ScanGame on a thread of its
 * own once the dialog is on screen. showEvent queues Activate for the next pass of the event loop;
 * Activate starts the animation timer and the thread, which stores problems_ and queues Finish
 * back onto the window's thread. Finish joins the thread, shows the problems, then calls
 * show_tree_ and opens the report unless the scan was cancelled. Cancel, the close box and Escape
 * only set program_.CancelRequested; may_close_ keeps the dialog open until Finish has run.
 */
#include "ui/scan/frm_scan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "ui/app/twips.h"
#include "ui/scan/frm_summary.h"
#include "core/app/scan_command.h"

namespace pixtrove::ui {

namespace {

constexpr int kFrameWidth = 48;
constexpr int kFrameHeight = 46;
constexpr int kTopMargin = 120;   // twips
constexpr int kLeftMargin = 120;  // twips

QString Dots(int count) { return QString(count, QLatin1Char('.')); }

}  // namespace

frmScan::frmScan(Program& program, Host& run_host, QWidget* owner, std::function<void()> show_tree)
    : QDialog(owner), program_(program), run_host_(run_host), show_tree_(std::move(show_tree)) {
  setObjectName(QStringLiteral("frmScan"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  PlaceBesideOwner(this, owner);

  setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + program_.LangText[kSlotScanTitle]));
  lblDialogCaption_ = new QLabel(Text(program_, kSlotScanHeading), this);
  lblDialogCaption_->setObjectName(QStringLiteral("lblDialogCaption"));
  QFont caption_font = lblDialogCaption_->font();
  caption_font.setPointSizeF(13.5);
  caption_font.setBold(true);
  caption_font.setItalic(true);
  lblDialogCaption_->setFont(caption_font);
  lblDialogCaption_->adjustSize();

  cmdCancel_ = new QPushButton(Text(program_, kSlotCancel), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->adjustSize();
  connect(cmdCancel_, &QPushButton::clicked, this, &frmScan::cancelScan);

  lblAnimate_ = new QLabel(this);
  lblAnimate_->setObjectName(QStringLiteral("lblAnimate"));
  QFont animate_font = lblAnimate_->font();
  animate_font.setPointSizeF(12);
  animate_font.setBold(true);
  lblAnimate_->setFont(animate_font);

  pbxAnimate_ = new QLabel(this);
  pbxAnimate_->setObjectName(QStringLiteral("pbxAnimate"));
  pbxAnimate_->setFixedSize(kFrameWidth, kFrameHeight);

  // Heading at the top left, Cancel beside it; the animation below the
  // heading and the waiting text right-aligned under Cancel.
  const int left = TwipsToPixels(kLeftMargin);
  const int top = TwipsToPixels(kTopMargin);
  lblDialogCaption_->move(left, top);
  // Cancel starts 250 twips right of the heading and is centred on the heading's height.
  const int cancel_left = left + lblDialogCaption_->width() + TwipsToPixels(250);
  cmdCancel_->move(cancel_left, top + (lblDialogCaption_->height() - cmdCancel_->height()) / 2);
  // The animation row starts 120 twips below whichever of heading and Cancel is taller.
  const int row_top = top + std::max(lblDialogCaption_->height(), cmdCancel_->height()) + TwipsToPixels(120);
  pbxAnimate_->move(left, row_top);

  // Twelve dots are the longest text the label shows; it is sized for them.
  lblAnimate_->setText(Text(program_, kSlotScanWait) + Dots(12));
  lblAnimate_->adjustSize();
  lblAnimate_->setFixedWidth(lblAnimate_->width());
  // The waiting text's right edge sits 150 twips inside Cancel's right edge.
  int animate_left = cancel_left + cmdCancel_->width() - TwipsToPixels(150) - lblAnimate_->width();
  // A long waiting text in some language must not run into the animation.
  const int shift = std::max(0, pbxAnimate_->x() + kFrameWidth + TwipsToPixels(120) - animate_left);
  if (shift > 0) {
    animate_left += shift;
    cmdCancel_->move(cmdCancel_->x() + shift, cmdCancel_->y());
  }
  lblAnimate_->move(animate_left, row_top + (kFrameHeight - lblAnimate_->height()) / 2);
  // Taken from Cancel's position after any shift, so a long waiting text widens the dialog.
  const int width = cmdCancel_->x() + cmdCancel_->width() + TwipsToPixels(175);
  const int height = row_top + kFrameHeight + TwipsToPixels(kTopMargin);
  setFixedSize(width, height);

  const auto edition_tip = [this](LangSlot edition) {
    return Text(program_, kSlotScanEditionTip) + QStringLiteral(" \"") + Text(program_, edition) + QLatin1Char('"');
  };
  // The offset picks the edition's pictures: ScanFrame gets 1 to 6 for TSK, 7 to 12 for TPR and 13
  // to 18 for Unknown; any other GameVersion keeps offset 0 and sets no tooltip.
  if (program_.GameVersion == "TSK") {
    animation_offset_ = 0;
    pbxAnimate_->setToolTip(edition_tip(kSlotEditionTsk));
  } else if (program_.GameVersion == "TPR") {
    animation_offset_ = 6;
    pbxAnimate_->setToolTip(edition_tip(kSlotEditionTpr));
  } else if (program_.GameVersion == "Unknown") {
    animation_offset_ = 12;
    pbxAnimate_->setToolTip(edition_tip(kSlotEditionUnknown));
  }
  // Must follow the offset choice, since the frames are drawn once here.
  ComposeFrames();

  timAnimationTimer_ = new QTimer(this);
  timAnimationTimer_->setObjectName(QStringLiteral("timAnimationTimer"));
  // 330 ms per frame.
  timAnimationTimer_->setInterval(330);
  connect(timAnimationTimer_, &QTimer::timeout, this, &frmScan::showNextAnimationFrame);
}

void frmScan::ComposeFrames() {
  // Each frame is the edition's picture laid on the dialog's own background,
  // its magenta left out.
  const QColor background = palette().color(QPalette::Window);
  // Slot 0 of pbxTemp_ stays empty; frames are kept at 1 to 6.
  for (int i = 1; i <= 6; ++i) {
    QPixmap frame(kFrameWidth, kFrameHeight);
    frame.fill(background);
    QPainter painter(&frame);
    painter.drawImage(0, 0, KeyedOut(ScanFrame(i + animation_offset_)), 0, 0, kFrameWidth, kFrameHeight);
    painter.end();
    pbxTemp_[i] = frame;
  }
}

void frmScan::showNextAnimationFrame() {
  // Cycles 1, 2, …, 6, 1: from the starting 0 the first call gives 1, and 6 % 6 + 1 gives 1 again.
  animation_frame_ = animation_frame_ % 6 + 1;
  pbxAnimate_->setPixmap(pbxTemp_[animation_frame_]);
  pbxAnimate_->repaint();
  // Two dots per frame, so 2 to 12, never longer than the 12 the label was sized for.
  lblAnimate_->setText(Text(program_, kSlotScanWait) + Dots(2 * animation_frame_));
  lblAnimate_->repaint();
}

void frmScan::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A second show of the dialog must not start a second scan.
  if (activated_) return;
  activated_ = true;
  // The scan starts once the dialog is on screen.
  QTimer::singleShot(0, this, &frmScan::Activate);
}

// Destroying a std::thread that is still joinable ends the program, so a run still going is waited
// for.
frmScan::~frmScan() {
  if (run_.joinable()) run_.join();
}

void frmScan::Activate() {
  // The first frame is shown at once rather than after the first 330 ms tick.
  showNextAnimationFrame();
  repaint();
  timAnimationTimer_->start();
  setCursor(Qt::WaitCursor);
  run_ = std::thread([this] {
    // The scan turns whatever it meets, a failed allocation included, into
    // problems: none of them ends the program.
    problems_ = pixtrove::ScanGame(program_, run_host_);
    // Queued, so Finish runs on the dialog's thread, after problems_ has been written.
    QMetaObject::invokeMethod(this, [this] { Finish(); }, Qt::QueuedConnection);
  });
}

void frmScan::Finish() {
  // The thread queued Finish as its last act, so this join ends at once and makes problems_ safe
  // to read.
  if (run_.joinable()) run_.join();
  timAnimationTimer_->stop();
  ShowProblems(program_.host, program_.LangText, problems_);

  // A cancelled scan shows no tree and no report.
  if (!program_.CancelRequested) {
    if (show_tree_) show_tree_();
    if (program_.ShowReport) {
      frmSummary report({program_.GamePath, program_.GameVersion, CountScanReport(program_.game)}, program_.LangText,
                        program_.Settings, this);
      // Hidden before exec so only the report is on screen; the report places itself beside the
      // main window, not this dialog.
      hide();
      report.exec();
    } else {
      hide();
    }
  }
  unsetCursor();
  // Set before accept so closeEvent and reject let the dialog go.
  may_close_ = true;
  accept();
}

void frmScan::cancelScan() {
  program_.CancelRequested = true;
  // The scan is asked to stop once; the button stays greyed until Finish.
  cmdCancel_->setEnabled(false);
}

void frmScan::closeEvent(QCloseEvent* event) {
  if (may_close_) {
    event->accept();
    return;
  }
  // The close box asks the scan to stop; the dialog goes when it has.
  cancelScan();
  // The dialog stays until the scan notices the flag and Finish accepts.
  event->ignore();
}

void frmScan::reject() {
  if (may_close_) {
    QDialog::reject();
    return;
  }
  // QDialog::reject is not called, so Escape leaves the dialog up until Finish.
  cancelScan();
}

}  // namespace pixtrove::ui
