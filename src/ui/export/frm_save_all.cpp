#include "ui/export/frm_save_all.h"
#include "core/app/save_commands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "core/base/messages.h"
#include "ui/app/twips.h"

namespace pixtrove::ui {

namespace {

// The procedure named in the report of a failure that escaped the run.
constexpr const char* kSaveAllCodeSource = "frmSaveAll_Activate";

// The design's places, in twips; everything to the right follows the
// heading's width, which follows the language.
constexpr int kIconLeft = 120;
constexpr int kIconTop = 120;
constexpr int kIconSize = 480;  // the 32-pixel pictures of `imlSave`
constexpr int kHeadingLeft = 720;
constexpr int kHeadingTop = 120;
constexpr int kRowGap = 120;
constexpr int kProgressTextHeight = 255;
constexpr int kProgressBarHeight = 255;
constexpr int kCancelGap = 250;
constexpr int kCancelWidth = 1215;
constexpr int kCancelHeight = 375;
constexpr int kRightMargin = 175;
constexpr int kBottomMargin = 180;

int TextHeightTwips(const QFont& font) { return PixelsToTwips(QFontMetrics(font).height()); }

void Place(QWidget* widget, int left, int top, int width, int height) {
  const int x = TwipsToPixels(left);
  const int y = TwipsToPixels(top);
  widget->setGeometry(x, y, TwipsToPixels(left + width) - x, TwipsToPixels(top + height) - y);
}

}  // namespace

frmSaveAll::frmSaveAll(Host& host, SaveContext context, QWidget* owner, const SheetOptions& options)
    : frmSaveAll(host, std::move(context), owner) {
  sheet_ = options;
}

frmSaveAll::frmSaveAll(Host& host, SaveContext context, QWidget* owner, Run run, bool counted)
    : frmSaveAll(host, std::move(context), owner) {
  run_of_its_own_ = std::move(run);
  counted_ = counted;
  if (!counted_) {
    prbSaveProgress_->setRange(0, 0);  // busy, without a count
    lblProgress_->clear();
  }
}

frmSaveAll::frmSaveAll(Host& host, SaveContext context, QWidget* owner, GraphicSink* zip)
    : QDialog(owner), host_(host), context_(std::move(context)), zip_(zip) {
  setObjectName(QStringLiteral("frmSaveAll"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  PlaceBesideOwner(this, owner);
  setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + context_.texts[kSlotSaveAllTitle]));

  lblDialogCaption_ = new QLabel(Text(context_.texts, kSlotSaveAllHeading), this);
  lblDialogCaption_->setObjectName(QStringLiteral("lblDialogCaption"));
  QFont heading_font = lblDialogCaption_->font();
  heading_font.setPointSizeF(13.5);
  heading_font.setBold(true);
  heading_font.setItalic(true);
  lblDialogCaption_->setFont(heading_font);

  pbxIcon_ = new QLabel(this);
  pbxIcon_->setObjectName(QStringLiteral("pbxIcon"));
  lblProgress_ = new QLabel(this);
  lblProgress_->setObjectName(QStringLiteral("lblProgress"));
  lblProgress_->setAlignment(Qt::AlignCenter);
  prbSaveProgress_ = new QProgressBar(this);
  prbSaveProgress_->setObjectName(QStringLiteral("prbSaveProgress"));
  prbSaveProgress_->setTextVisible(false);
  CancelButton_ = new QPushButton(Text(context_.texts, kSlotCancel), this);
  CancelButton_->setObjectName(QStringLiteral("CancelButton"));
  connect(CancelButton_, &QPushButton::clicked, this, &frmSaveAll::cancelRun);

  // The layout grows from the heading: Cancel beside it, the progress bar
  // and its text under it and no wider.
  const int heading_width = TextTwips(heading_font, lblDialogCaption_->text());
  const int heading_height = TextHeightTwips(heading_font);
  Place(lblDialogCaption_, kHeadingLeft, kHeadingTop, heading_width, heading_height);
  Place(pbxIcon_, kIconLeft, kIconTop, kIconSize, kIconSize);
  const int cancel_left = kHeadingLeft + heading_width + kCancelGap;
  Place(CancelButton_, cancel_left, kHeadingTop, kCancelWidth, kCancelHeight);
  const int progress_left = kHeadingLeft;
  const int progress_width = kHeadingLeft + heading_width - progress_left;
  const int text_top = kHeadingTop + std::max(heading_height, kCancelHeight) + kRowGap;
  const int text_height = std::max(kProgressTextHeight, TextHeightTwips(lblProgress_->font()));
  Place(lblProgress_, progress_left, text_top, progress_width, text_height);
  const int bar_top = text_top + text_height + 60;
  Place(prbSaveProgress_, progress_left, bar_top, progress_width, kProgressBarHeight);
  const int width = cancel_left + kCancelWidth + kRightMargin;
  const int height = std::max(bar_top + kProgressBarHeight, kIconTop + kIconSize) + kBottomMargin;
  setFixedSize(TwipsToPixels(width), TwipsToPixels(height));

  // What the dialog shows before the first graphic is written.
  prbSaveProgress_->setRange(6, std::max<int>(6, static_cast<int>(context_.game.Tree.size())));
  prbSaveProgress_->setValue(6);
  lblProgress_->setText(QStringLiteral("0 %"));

  if (zip_) {
    pbxIcon_->setPixmap(SaveImage(1));
    pbxIcon_->setToolTip(Text(context_.texts, kSlotSaveAllZipTip));
  } else {
    pbxIcon_->setPixmap(SaveImage(2));
    pbxIcon_->setToolTip(Text(context_.texts, kSlotSaveAllBmpTip));
  }
}

void frmSaveAll::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (activated_) return;
  activated_ = true;
  // The run starts once the dialog has been drawn, at 0 %, and its own
  // loop runs: the first graphics are written only when the user can see
  // that a run is under way (and the menu that started it has gone).
  QTimer::singleShot(0, this, &frmSaveAll::Activate);
}

frmSaveAll::~frmSaveAll() {
  if (run_.joinable()) run_.join();
}

void frmSaveAll::Activate() {
  running_ = true;
  cancel_pressed_ = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  run_ = std::thread([this] {
    // Nothing the run throws may end the program: it ends the run, told.
    try {
      // How it ended shows in its problems: the dialog has nothing more to say.
      if (run_of_its_own_) {
        run_of_its_own_(*this, problems_);
      } else if (sheet_) {
        RunSheetExport(context_, *sheet_, *this, problems_);
      } else {
        zip_ ? RunSaveAll(context_, *this, *zip_, problems_) : RunSaveAll(context_, *this, problems_);
      }
    } catch (...) {
      problems_.ReportCaught(kSaveAllCodeSource);
    }
    QMetaObject::invokeMethod(this, [this] { Finish(); }, Qt::QueuedConnection);
  });
}

void frmSaveAll::Finish() {
  if (run_.joinable()) run_.join();
  ShowLatestProgress();
  QApplication::restoreOverrideCursor();
  ShowProblems(host_, context_.texts, problems_);
  running_ = false;
  hide();
  accept();
}

void frmSaveAll::ShowProgress(int32_t node_index, int32_t node_count, const std::string& percent_text) {
  lblProgress_->setText(QString::fromStdString(percent_text));
  // Save All counts tree nodes from the first graphic's; the sheets and
  // Save Selected count their graphics from 1.
  if (!counted_) return;
  if (sheet_ || run_of_its_own_ || !context_.Selection.empty()) prbSaveProgress_->setRange(0, std::max(node_count, 1));
  prbSaveProgress_->setValue(node_index);
}

void frmSaveAll::ShowLatestProgress() {
  progress_queued_ = false;
  int32_t node = 0;
  int32_t count = 0;
  std::string text;
  {
    const std::lock_guard lock(progress_mutex_);
    node = latest_node_;
    count = latest_count_;
    text = latest_text_;
  }
  if (node > 0) ShowProgress(node, count, text);
}

void frmSaveAll::Progress(int32_t node_index, int32_t node_count, const std::string& percent_text) {
  if (AfterProgress) {
    QMetaObject::invokeMethod(
        this,
        [&] {
          ShowProgress(node_index, node_count, percent_text);
          AfterProgress(node_index);
        },
        Qt::BlockingQueuedConnection);
    return;
  }
  {
    const std::lock_guard lock(progress_mutex_);
    latest_node_ = node_index;
    latest_count_ = node_count;
    latest_text_ = percent_text;
  }
  // Thousands of small graphics a second: the dialog shows the latest
  // whenever the window's thread gets to it, one queued update at a time.
  if (!progress_queued_.exchange(true)) {
    QMetaObject::invokeMethod(this, [this] { ShowLatestProgress(); }, Qt::QueuedConnection);
  }
}

void frmSaveAll::cancelRun() {
  CancelButton_->setEnabled(false);
  cancel_pressed_ = true;
}

void frmSaveAll::closeEvent(QCloseEvent* event) {
  // During the run the close box is a Cancel; the run then closes the
  // dialog itself once the graphic under way is saved.
  if (running_) {
    if (CancelButton_->isEnabled()) cancelRun();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void frmSaveAll::reject() {
  if (running_) {
    if (CancelButton_->isEnabled()) cancelRun();
    return;
  }
  QDialog::reject();
}

}  // namespace pixtrove::ui
