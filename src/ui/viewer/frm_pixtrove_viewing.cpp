// `frmPixtrove`, looking at the graphic: drawing it into `pbxGraph` with its
// scroll bars, panning, the wheel, the zoom commands, Dim and Brighten and
// the Map Palette commands. The arithmetic of all of it is the core's; these
// handlers turn events into core calls and mirror what the core decided.

#include <QAction>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "app/numbers.h"
#include "app/program.h"
#include "imaging/display.h"
#include "imaging/display_geometry.h"
#include "imaging/palette_commands.h"
#include "imaging/zoom.h"

#include "ui/app/twips.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/main_menus.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/slide_show.h"
#include "ui/viewer/zoom_bar.h"

namespace pixtrove::ui {

namespace {

// Values, range and steps as the display worked them out. A bar with nothing
// to scroll is emptied as well as disabled, so it shows no thumb.
void SetUpScrollBar(QScrollBar& bar, const ScrollSetup& setup) {
  if (!setup.Enabled) {
    bar.setEnabled(false);
    bar.setRange(0, 0);
    return;
  }
  bar.setValue(0);
  bar.setRange(0, setup.Maximum);
  bar.setPageStep(setup.LargeChange);
  bar.setSingleStep(setup.SmallChange);
  bar.setEnabled(true);
}

constexpr int kWheelNotch = 120;  // angle delta of one wheel notch, in eighths of a degree

}  // namespace

void frmPixtrove::ConnectViewing() {
  EmptyScrollBars();
  // Every change of a scroll bar, by the user or by the display itself,
  // redraws with the ranges kept; the display's own changes come back while
  // it is busy and return at once.
  connect(hsbGraph_, &QScrollBar::valueChanged, this, [this] { ScrollBarChanged(); });
  connect(vsbGraph_, &QScrollBar::valueChanged, this, [this] { ScrollBarChanged(); });

  connect(pbxGraph_, &PictureBox::WheelTurned, this, &frmPixtrove::PictureWheel);
  connect(pbxGraph_, &PictureBox::PanDragged, this, &frmPixtrove::Pan);
  connect(pbxGraph_, &PictureBox::PanKey, this, &frmPixtrove::PanWithKey);

  // +, - and Ctrl++, Ctrl+- step through the zoom list, as in any picture
  // viewer.
  auto* zoom_in = new QAction(this);
  zoom_in->setObjectName(QStringLiteral("actZoomIn"));
  zoom_in->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                         QKeySequence(Qt::Key_Plus)});
  connect(zoom_in, &QAction::triggered, this, [this] { StepZoomList(+1); });
  addAction(zoom_in);
  auto* zoom_out = new QAction(this);
  zoom_out->setObjectName(QStringLiteral("actZoomOut"));
  zoom_out->setShortcuts({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::Key_Minus)});
  connect(zoom_out, &QAction::triggered, this, [this] { StepZoomList(-1); });
  addAction(zoom_out);
}

void frmPixtrove::DrawGraphic(bool reset_scroll_bars) {
  const GraphicSurface& graphic = program_.viewer.CurrentGraphic;
  // No surface draws as a graphic of 0 x 0: nothing to scroll, nothing copied.
  const DisplayGeometry geometry =
      ComputeDisplayGeometry(graphic.Exists ? graphic.Width : 0, graphic.Exists ? graphic.Height : 0,
                             program_.viewer.ZoomPercent, pbxGraph_->width(), pbxGraph_->height());
  if (reset_scroll_bars) {
    SetUpScrollBar(*hsbGraph_, geometry.Horizontal);
    SetUpScrollBar(*vsbGraph_, geometry.Vertical);
  }
  if (graphic.Exists) {
    pbxGraph_->DrawGraphic(graphic,
                           QRect(hsbGraph_->value(), vsbGraph_->value(), geometry.SourceWidth, geometry.SourceHeight),
                           QRect(kDisplayMargin, kDisplayMargin, geometry.DestWidth, geometry.DestHeight));
  } else {
    pbxGraph_->Clear();
  }
  MirrorStatus();
}

void frmPixtrove::EmptyScrollBars() {
  // Nothing to draw, so nothing to redraw either.
  for (QScrollBar* bar : {hsbGraph_, vsbGraph_}) {
    const QSignalBlocker quiet(bar);
    bar->setRange(0, 0);
    bar->setEnabled(false);
  }
}

void frmPixtrove::ScrollBarChanged() { DisplayGraphic(program_, false); }

void frmPixtrove::PictureWheel(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF position) {
  if (modifiers & Qt::ControlModifier) {
    wheel_rest_.ry() += angle_delta.y();
    if (std::abs(wheel_rest_.y()) >= kWheelNotch) {
      const int direction = wheel_rest_.y() > 0 ? +1 : -1;
      wheel_rest_ = {};
      if (!zoom_bar_->Usable()) return;
      ZoomAround(StepZoom(program_.viewer.ZoomPercent, direction), position);
    }
    return;
  }
  // Shift turns the wheel sideways; so does a wheel that only turns sideways.
  const bool sideways = (modifiers & Qt::ShiftModifier) || (angle_delta.y() == 0 && angle_delta.x() != 0);
  const int turn = sideways ? (angle_delta.y() != 0 ? angle_delta.y() : angle_delta.x()) : angle_delta.y();
  int& rest = sideways ? wheel_rest_.rx() : wheel_rest_.ry();
  rest += turn;
  const int notches = rest / kWheelNotch;
  rest -= notches * kWheelNotch;
  QScrollBar* bar = sideways ? hsbGraph_ : vsbGraph_;
  // One notch moves by the bar's small change, like a click on its arrow.
  if (notches != 0 && bar->isEnabled()) bar->setValue(bar->value() - notches * bar->singleStep());
}

void frmPixtrove::ZoomAround(int32_t zoom, QPointF anchor) {
  const int32_t before = program_.viewer.ZoomPercent;
  if (zoom == before) return;
  // The graphic's pixel under the anchor, in graphic pixels.
  const QPointF on_screen = anchor - QPointF(kDisplayMargin, kDisplayMargin);
  const QPointF pixel = QPointF(hsbGraph_->value(), vsbGraph_->value()) + on_screen * (100.0 / before);
  zoom_bar_->zoomTo(zoom);
  // The new scroll positions put that pixel back under the anchor; the bars
  // keep them within their ranges.
  const QPointF start = pixel - on_screen * (100.0 / zoom);
  if (hsbGraph_->isEnabled()) hsbGraph_->setValue(static_cast<int>(RoundHalfEven(start.x())));
  if (vsbGraph_->isEnabled()) vsbGraph_->setValue(static_cast<int>(RoundHalfEven(start.y())));
}

void frmPixtrove::Pan(QPoint delta_pixels) {
  // The graphic follows the pointer: a drag to the right shows more of its
  // left side. Screen pixels become graphic pixels at the zoom.
  pan_rest_ -= QPointF(delta_pixels) * (100.0 / program_.viewer.ZoomPercent);
  const int dx = static_cast<int>(pan_rest_.x());
  const int dy = static_cast<int>(pan_rest_.y());
  pan_rest_ -= QPointF(dx, dy);
  if (dx != 0 && hsbGraph_->isEnabled()) hsbGraph_->setValue(hsbGraph_->value() + dx);
  if (dy != 0 && vsbGraph_->isEnabled()) vsbGraph_->setValue(vsbGraph_->value() + dy);
}

void frmPixtrove::PanWithKey(int key) {
  auto step = [](QScrollBar* bar, int by) {
    if (bar->isEnabled()) bar->setValue(bar->value() + by);
  };
  switch (key) {
    case Qt::Key_Left: step(hsbGraph_, -hsbGraph_->singleStep()); break;
    case Qt::Key_Right: step(hsbGraph_, hsbGraph_->singleStep()); break;
    case Qt::Key_Up: step(vsbGraph_, -vsbGraph_->singleStep()); break;
    case Qt::Key_Down: step(vsbGraph_, vsbGraph_->singleStep()); break;
    case Qt::Key_PageUp: step(vsbGraph_, -vsbGraph_->pageStep()); break;
    case Qt::Key_PageDown: step(vsbGraph_, vsbGraph_->pageStep()); break;
    case Qt::Key_Home:
      for (QScrollBar* bar : {hsbGraph_, vsbGraph_}) if (bar->isEnabled()) bar->setValue(bar->minimum());
      break;
    case Qt::Key_End:
      for (QScrollBar* bar : {hsbGraph_, vsbGraph_}) if (bar->isEnabled()) bar->setValue(bar->maximum());
      break;
    default: break;
  }
}

void frmPixtrove::FitToWindow() {
  const GraphicSurface& graphic = program_.viewer.CurrentGraphic;
  if (!zoom_bar_->Usable() || !graphic.Exists || graphic.Width <= 0 || graphic.Height <= 0) return;
  // The display's own rule decides what fits; the estimate from the sizes
  // is only where the search starts.
  auto fits = [&](int32_t zoom) {
    const DisplayGeometry g =
        ComputeDisplayGeometry(graphic.Width, graphic.Height, zoom, pbxGraph_->width(), pbxGraph_->height());
    return !g.Horizontal.Enabled && !g.Vertical.Enabled;
  };
  const double room = std::min((pbxGraph_->width() - kDisplayMargin) * 100.0 / graphic.Width,
                               (pbxGraph_->height() - kDisplayMargin) * 100.0 / graphic.Height);
  int32_t zoom = static_cast<int32_t>(std::clamp<double>(std::floor(room), kMinZoom, kMaxTypedZoom));
  while (zoom < kMaxTypedZoom && fits(zoom + 1)) ++zoom;
  while (zoom > kMinZoom && !fits(zoom)) --zoom;
  zoom_bar_->zoomTo(zoom);
}

void frmPixtrove::mnuEditZoomValue_Click(int item) {
  if (item < 1 || item >= static_cast<int>(menus_->mnuEditZoomValue.size())) return;
  const auto zoom = ZoomFromChoice(menus_->mnuEditZoomValue[item]->text().toStdString());
  if (!zoom) return;
  zoom_bar_->zoomTo(*zoom);
}

void frmPixtrove::mnuViewNormalSize_Click() { zoom_bar_->zoomTo(100); }

void frmPixtrove::mnuContextNormalSize_Click() { mnuViewNormalSize_Click(); }

void frmPixtrove::StepZoomList(int direction) {
  // Only while the zoom controls themselves can be used.
  if (!zoom_bar_->Usable()) return;
  const int32_t zoom = StepZoom(program_.viewer.ZoomPercent, direction);
  if (zoom == program_.viewer.ZoomPercent) return;
  zoom_bar_->zoomTo(zoom);
}

void frmPixtrove::mnuEditDim_Click() { Dim(program_); }

void frmPixtrove::mnuEditBrighten_Click() { Brighten(program_); }

void frmPixtrove::mnuEditMapPalettes_Click(int item) { mnuContextMapPalettes_Click(item); }

void frmPixtrove::mnuContextMapPalettes_Click(int item) {
  MapPalette(program_, item);
  // The click has toggled the item's own check mark; the core's choice wins,
  // also when it changed nothing.
  MirrorCommandStates();
}

void frmPixtrove::mnuViewSlideShow_Click() { slide_show_->startOrStop(); }

int frmPixtrove::SelectedNode() const {
  const QModelIndex current = tvwGraphs_->currentIndex();
  return current.isValid() ? current.data(GraphicTreeModel::kNodeIndexRole).toInt() : 0;
}

void frmPixtrove::SelectNodeQuietly(int node_index) {
  const QModelIndex index = tree_model_->IndexOfNode(node_index);
  quiet_selection_ = true;
  tvwGraphs_->setCurrentIndex(index);
  quiet_selection_ = false;
  tvwGraphs_->scrollTo(index);  // expands the parents too
}

}  // namespace pixtrove::ui
