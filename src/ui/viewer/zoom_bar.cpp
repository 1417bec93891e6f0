#include "ui/viewer/zoom_bar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <functional>

#include "core/base/host.h"
#include "core/imaging/viewer.h"
#include "core/imaging/zoom.h"
#include "ui/app/twips.h"
#include "ui/viewer/zoom_handle.h"

namespace pixtrove::ui {

namespace {

// Design sizes, in twips.
constexpr int kBoxWidth = 900;
constexpr int kBoxHeight = 315;
constexpr int kHandleWidth = 135;
constexpr int kHandleHeight = 285;
constexpr int kRuleHeight = 60;
constexpr int kRuleGapPixels = 8;  // between the box and the rule

// Enter in the box: its KeyDown handler. Keys reach the combo box, which
// hands them to its line edit directly, past any filter there; so Enter is
// caught on the combo box itself, and consumed, so that the box does not
// also pick a list item on its own.
class EnterKeyFilter : public QObject {
 public:
  EnterKeyFilter(QObject* parent, std::function<void()> on_enter) : QObject(parent), on_enter_(std::move(on_enter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        on_enter_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_enter_;
};

}  // namespace

ZoomBar::ZoomBar(Viewer& viewer, Host& host, QWidget* parent) : QWidget(parent), viewer_(viewer), host_(host) {
  setObjectName(QStringLiteral("tlbTools_5"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  cboZoom_ = new QComboBox(this);
  cboZoom_->setObjectName(QStringLiteral("cboZoom"));
  cboZoom_->setEditable(true);
  cboZoom_->setInsertPolicy(QComboBox::NoInsert);
  cboZoom_->setFixedSize(TwipsToPixels(kBoxWidth) + 10, TwipsToPixels(kBoxHeight) + 3);
  pbxZoomRule_ = new QWidget(this);
  pbxZoomRule_->setObjectName(QStringLiteral("pbxZoomRule"));
  pbxZoomRule_->setAutoFillBackground(true);
  pbxZoomRule_->setBackgroundRole(QPalette::Dark);
  cmdZoomHandle_ = new ZoomHandle(this);
  cmdZoomHandle_->setObjectName(QStringLiteral("cmdZoomHandle"));
  cmdZoomHandle_->setFixedSize(TwipsToPixels(kHandleWidth), TwipsToPixels(kHandleHeight));

  // Typed values go through the KeyDown rule only; an inline completion
  // would turn "10" into "10 %" behind the user's back.
  cboZoom_->setCompleter(nullptr);
  cboZoom_->installEventFilter(new EnterKeyFilter(this, [this] { TypedEnter(); }));
  connect(cboZoom_, &QComboBox::activated, this, [this](int index) {
    if (index == fit_item_) {
      emit FitToWindowChosen();
      return;
    }
    // The combo box also reports an "activation" when the focus leaves it
    // with a text that matches an item; the zoom in use again must not
    // throw away where the user has scrolled to.
    if (ZoomFromChoice(cboZoom_->itemText(index).toStdString()) == viewer_.ZoomPercent) return;
    ApplyBoxText();
  });
  // Text left in the box without Enter is not a zoom: the box shows the zoom
  // in use again, so it never names one the view is not at.
  connect(cboZoom_->lineEdit(), &QLineEdit::editingFinished, this, &ZoomBar::ShowZoomInUse);
  connect(cmdZoomHandle_, &ZoomHandle::Dragged, this, &ZoomBar::HandleDragged);
  connect(cmdZoomHandle_, &ZoomHandle::Released, this, &ZoomBar::HandleReleased);
}

void ZoomBar::BuildList() {
  cboZoom_->clear();
  for (int32_t value : kZoomValues) cboZoom_->addItem(QString::fromStdString(ZoomCaption(value)));
  // Fit to Window follows the values in the list.
  fit_item_ = cboZoom_->count();
  cboZoom_->addItem(QString());
  viewer_.ZoomPercent = kFullSize;
}

void ZoomBar::SetTexts(const QString& box_tooltip, const QString& handle_tooltip, const QString& fit_caption) {
  cboZoom_->setToolTip(box_tooltip);
  cmdZoomHandle_->setToolTip(handle_tooltip);
  cboZoom_->setItemText(fit_item_, fit_caption);
}

void ZoomBar::SetUsable(bool usable) {
  cboZoom_->setEnabled(usable);
  cmdZoomHandle_->setEnabled(usable);
}

bool ZoomBar::Usable() const { return cboZoom_->isEnabled(); }

void ZoomBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void ZoomBar::Layout() {
  const int box_height = height();
  cboZoom_->move(0, (box_height - cboZoom_->height()) / 2);
  const int rule_left = cboZoom_->width() + kRuleGapPixels;
  const int rule_height = std::max(2, TwipsToPixels(kRuleHeight));
  // The rule stops half a handle short of the placeholder's end: dragged
  // past the end, the handle's centre sits on it and must stay in sight.
  const int rule_width = std::max(0, width() - rule_left - (cmdZoomHandle_->width() + 1) / 2);
  pbxZoomRule_->setGeometry(rule_left, (box_height - rule_height) / 2, rule_width, rule_height);
  rule_left_ = PixelsToTwips(rule_left);
  rule_width_ = PixelsToTwips(rule_width);
  ShowZoom();
}

void ZoomBar::ShowZoom() {
  PlaceHandle();
  ShowZoomInUse();
}

void ZoomBar::ShowZoomInUse() { cboZoom_->setEditText(QString::fromStdString(ZoomCaption(viewer_.ZoomPercent))); }

void ZoomBar::PlaceHandle() {
  handle_left_ = ZoomHandleLeft(viewer_.ZoomPercent, rule_left_,
                                std::max(0, rule_width_ - PixelsToTwips(cmdZoomHandle_->width())));
  cmdZoomHandle_->move(TwipsToPixels(handle_left_), (height() - cmdZoomHandle_->height()) / 2);
}

void ZoomBar::ApplyBoxText() {
  const auto zoom = ZoomFromChoice(cboZoom_->currentText().toStdString());
  if (!zoom) {
    RefuseText();
    return;
  }
  viewer_.ZoomPercent = static_cast<int16_t>(*zoom);
  PlaceHandle();
  pbxZoomRule_->update();
  cboZoom_->setEditText(QString::fromStdString(ZoomCaption(*zoom)));
  emit ZoomChanged();
}

void ZoomBar::zoomTo(int32_t zoom) {
  cboZoom_->setEditText(QString::number(zoom));
  ApplyBoxText();
}

void ZoomBar::TypedEnter() {
  if (ZoomFromTypedText(cboZoom_->currentText().toStdString())) {
    ApplyBoxText();
  } else {
    RefuseText();
  }
}

void ZoomBar::RefuseText() {
  // The refused text goes; the zoom the view is at comes back, selected so
  // that the next typing replaces it.
  ShowZoomInUse();
  cboZoom_->lineEdit()->selectAll();
  host_.Beep();
}

void ZoomBar::HandleDragged(int x_twips) {
  const int handle_width = PixelsToTwips(cmdZoomHandle_->width());
  const auto drag = DragZoomHandle(handle_left_, handle_width, x_twips, rule_left_, rule_width_,
                                   std::max(0, rule_width_ - handle_width), kTwipsPerPixel);
  if (!drag) return;
  handle_left_ = drag->HandleLeft;
  viewer_.ZoomPercent = static_cast<int16_t>(drag->Zoom);
  cmdZoomHandle_->move(TwipsToPixels(handle_left_), cmdZoomHandle_->y());
  cboZoom_->setEditText(QString::fromStdString(ZoomCaption(drag->Zoom)));
  pbxZoomRule_->update();
  emit ZoomChanged();
}

}  // namespace pixtrove::ui
