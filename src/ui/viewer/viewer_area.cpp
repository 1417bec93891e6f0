#include "ui/viewer/viewer_area.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QLineEdit>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/numbers.h"
#include "core/app/program.h"
#include "core/app/display_and_auto_save.h"
#include "core/imaging/display_geometry.h"
#include "core/imaging/origin_mark.h"
#include "core/imaging/zoom.h"
#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "ui/app/twips.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/transparency.h"

namespace pixtrove::ui {

namespace {

// Layout constants, in twips.
constexpr int kFilterHeight = 330;  // the filter box above the tree
constexpr int kMargin = 50;
constexpr int kSplitterWidth = 65;
constexpr int kScrollBarThickness = 240;
constexpr int kMinimumPictureWidthPixels = 165;
constexpr int kWheelNotch = 120;  // angle delta of one wheel notch, in eighths of a degree

// Values, range and steps as the display worked them out; the view starts at
// the range's top-left. A bar with nothing to scroll is emptied to its one
// value as well as disabled, so it shows no thumb.
void SetUpScrollBar(QScrollBar& bar, const ScrollSetup& setup) {
  if (!setup.Enabled) {
    bar.setEnabled(false);
    bar.setRange(setup.Minimum, setup.Minimum);
    return;
  }
  bar.setRange(setup.Minimum, setup.Maximum);
  bar.setValue(setup.Minimum);
  bar.setPageStep(setup.LargeChange);
  bar.setSingleStep(setup.SmallChange);
  bar.setEnabled(true);
}

}  // namespace

PanelHandle::PanelHandle(QWidget* parent) : QLabel(parent) { setCursor(SplitCursor()); }

void PanelHandle::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) emit Dragged(static_cast<int>(event->position().x()));
}

void PanelHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Released();
}

ViewerArea::ViewerArea(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
  setObjectName(QStringLiteral("area"));

  txtFilter_ = new QLineEdit(this);
  txtFilter_->setObjectName(QStringLiteral("txtFilter"));
  txtFilter_->setClearButtonEnabled(true);
  tvwGraphs_ = new QTreeView(this);
  tvwGraphs_->setObjectName(QStringLiteral("tvwGraphs"));
  tvwGraphs_->setHeaderHidden(true);
  tvwGraphs_->setUniformRowHeights(true);  // keeps thousands of rows cheap
  tvwGraphs_->setSelectionMode(QAbstractItemView::SingleSelection);
  tvwGraphs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvwGraphs_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_model_ = new GraphicTreeModel(program_.game, this);
  tvwGraphs_->setModel(tree_model_);
  // The column is as wide as its longest label, and a pane narrower than
  // that scrolls sideways instead of cutting off the numbers that tell
  // "Brightness Palette 01" from "Brightness Palette 02".
  tvwGraphs_->header()->setStretchLastSection(false);
  tvwGraphs_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tvwGraphs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lblPanelHandle_ = new PanelHandle(this);
  lblPanelHandle_->setObjectName(QStringLiteral("lblPanelHandle"));
  connect(lblPanelHandle_, &PanelHandle::Dragged, this, &ViewerArea::SplitterDragged);
  connect(lblPanelHandle_, &PanelHandle::Released, this, &ViewerArea::SplitterReleased);

  pbxGraph_ = new PictureBox(this);
  pbxGraph_->setObjectName(QStringLiteral("pbxGraph"));

  hsbGraph_ = new QScrollBar(Qt::Horizontal, this);
  hsbGraph_->setObjectName(QStringLiteral("hsbGraph"));
  vsbGraph_ = new QScrollBar(Qt::Vertical, this);
  vsbGraph_->setObjectName(QStringLiteral("vsbGraph"));
  grid_ = new ThumbnailGrid(program_, this);
  grid_->hide();

  EmptyScrollBars();
  // Every change of a scroll bar, by the user or by the display itself,
  // redraws with the ranges kept; the display's own changes come back while
  // it is busy and return at once.
  connect(hsbGraph_, &QScrollBar::valueChanged, this, [this] { DisplayAndAutoSave(program_, false); });
  connect(vsbGraph_, &QScrollBar::valueChanged, this, [this] { DisplayAndAutoSave(program_, false); });
  connect(pbxGraph_, &PictureBox::WheelTurned, this, &ViewerArea::Wheel);
  connect(pbxGraph_, &PictureBox::PanDragged, this, &ViewerArea::Pan);
  connect(pbxGraph_, &PictureBox::PanKey, this, &ViewerArea::PanWithKey);
}

void ViewerArea::Layout() {
  // The arithmetic is done in twips, as the settings keep the tree width;
  // only the placing converts to pixels.
  const int scale_width = PixelsToTwips(width());
  const int scale_height = PixelsToTwips(height());
  const int vsb_width = kScrollBarThickness;
  const int min_picture = PixelsToTwips(kMinimumPictureWidthPixels);

  const int tree_left = kMargin;
  const int top = kMargin;
  const int tree_top = top + kFilterHeight + kMargin;
  const int tree_height = std::max(0, scale_height - kMargin - tree_top);
  const int picture_top_height = std::max(0, scale_height - 2 * kMargin);
  int picture_width = scale_width - 2 * kMargin - tree_width_ - kSplitterWidth - vsb_width;
  if (picture_width < min_picture) {
    // The tree gives way to keep the picture usable.
    picture_width = min_picture;
    tree_width_ = std::max(0, scale_width - 2 * kMargin - picture_width - kSplitterWidth - vsb_width);
  }
  const int splitter_left = tree_left + tree_width_;
  const int picture_left = splitter_left + kSplitterWidth;
  const int picture_height = std::max(0, picture_top_height - kScrollBarThickness);

  auto place = [](QWidget* widget, int left, int top, int width, int height) {
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    widget->setGeometry(x, y, std::max(0, TwipsToPixels(left + width) - x), std::max(0, TwipsToPixels(top + height) - y));
  };
  place(txtFilter_, tree_left, top, tree_width_, kFilterHeight);
  place(tvwGraphs_, tree_left, tree_top, tree_width_, tree_height);
  place(lblPanelHandle_, splitter_left, top, kSplitterWidth, picture_top_height);
  place(pbxGraph_, picture_left, top, picture_width, picture_height);
  place(hsbGraph_, picture_left, top + picture_height, picture_width, kScrollBarThickness);
  place(vsbGraph_, picture_left + picture_width, top, vsb_width, picture_height);
  // The grid takes the picture's place, scroll bars and all.
  place(grid_, picture_left, top, picture_width + vsb_width, picture_top_height);

  laid_out_size_ = size();
}

void ViewerArea::SplitterDragged(int x_pixels) {
  const int scale_width = PixelsToTwips(width());
  // How far the pointer is left of the splitter's centre.
  const int d = static_cast<int>(RoundHalfEven(kSplitterWidth / 2.0 - PixelsToTwips(x_pixels)));
  const int new_width = tree_width_ - d;
  const int widest = scale_width - kScrollBarThickness - kSplitterWidth - 2 * kMargin -
                     PixelsToTwips(kMinimumPictureWidthPixels);
  if (new_width < scale_width / 10 || new_width > widest) return;
  tree_width_ = new_width;
  // Only the controls move during the drag; the picture is drawn again on
  // release.
  const int picture_left = kMargin + tree_width_ + kSplitterWidth;
  const int picture_width = scale_width - kMargin - picture_left - kScrollBarThickness;
  tvwGraphs_->resize(TwipsToPixels(kMargin + tree_width_) - tvwGraphs_->x(), tvwGraphs_->height());
  lblPanelHandle_->move(TwipsToPixels(kMargin + tree_width_), lblPanelHandle_->y());
  pbxGraph_->setGeometry(TwipsToPixels(picture_left), pbxGraph_->y(), TwipsToPixels(picture_width), pbxGraph_->height());
  hsbGraph_->setGeometry(pbxGraph_->x(), hsbGraph_->y(), pbxGraph_->width(), hsbGraph_->height());
  vsbGraph_->move(pbxGraph_->x() + pbxGraph_->width(), vsbGraph_->y());
  grid_->setGeometry(pbxGraph_->x(), grid_->y(), vsbGraph_->x() + vsbGraph_->width() - pbxGraph_->x(), grid_->height());
}

bool ViewerArea::GridShown() const { return !grid_->isHidden(); }

void ViewerArea::ShowGrid(bool grid) {
  grid_->setVisible(grid);
  for (QWidget* widget : std::initializer_list<QWidget*>{pbxGraph_, hsbGraph_, vsbGraph_}) widget->setVisible(!grid);
}

int ViewerArea::WidestLabelTwips() const {
  // A graphic's label sits two levels below the root, after its picture:
  // "Brightness Palette 01" must be readable whole.
  const QString label = Text(program_, kSlotBrightnessPalette) + QStringLiteral(" 01");
  const int levels = 2;
  const int pixels = tvwGraphs_->fontMetrics().horizontalAdvance(label) + (levels + 1) * tvwGraphs_->indentation() +
                     tvwGraphs_->iconSize().width() + 16 + 2 * tvwGraphs_->frameWidth() +
                     tvwGraphs_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return PixelsToTwips(pixels);
}

void ViewerArea::DrawGraphic(bool reset_scroll_bars) {
  const GraphicSurface& graphic = program_.viewer.CurrentGraphic;
  // No surface draws as a graphic of 0 x 0: nothing to scroll, nothing copied.
  const OriginPlacement origin = PlaceOriginOnShow(program_.viewer);
  const DisplayGeometry geometry =
      ComputeDisplayGeometry(origin.Extent, program_.viewer.ZoomPercent, pbxGraph_->width(), pbxGraph_->height());
  if (reset_scroll_bars) {
    SetUpScrollBar(*hsbGraph_, geometry.Horizontal);
    SetUpScrollBar(*vsbGraph_, geometry.Vertical);
  }
  if (!graphic.Exists) {
    pbxGraph_->Clear();
    return;
  }
  const QRect source(hsbGraph_->value(), vsbGraph_->value(), geometry.SourceWidth, geometry.SourceHeight);
  const QRect target(kDisplayMargin, kDisplayMargin, geometry.DestWidth, geometry.DestHeight);
  pbxGraph_->DrawGraphic(graphic, source, target, BackgroundColourOf(program_.viewer));
  if (origin.Anchor) {
    pbxGraph_->DrawOriginMark(
        QPoint(ViewPixelOf(origin.Anchor->X, source.left(), source.width(), target.left(), target.width()),
               ViewPixelOf(origin.Anchor->Y, source.top(), source.height(), target.top(), target.height())));
  }
}

void ViewerArea::EmptyScrollBars() {
  // Nothing to draw, so nothing to redraw either.
  for (QScrollBar* bar : {hsbGraph_, vsbGraph_}) {
    const QSignalBlocker quiet(bar);
    bar->setRange(0, 0);
    bar->setEnabled(false);
  }
}

void ViewerArea::Wheel(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF position) {
  if (modifiers & Qt::ControlModifier) {
    wheel_rest_.ry() += angle_delta.y();
    if (std::abs(wheel_rest_.y()) >= kWheelNotch) {
      const int direction = wheel_rest_.y() > 0 ? +1 : -1;
      wheel_rest_ = {};
      emit ZoomWheel(direction, position);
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

void ViewerArea::Pan(QPoint delta_pixels) {
  // The graphic follows the pointer: a drag to the right shows more of its
  // left side. Screen pixels become graphic pixels at the zoom.
  pan_rest_ -= QPointF(delta_pixels) * (100.0 / program_.viewer.ZoomPercent);
  const int dx = static_cast<int>(pan_rest_.x());
  const int dy = static_cast<int>(pan_rest_.y());
  pan_rest_ -= QPointF(dx, dy);
  if (dx != 0 && hsbGraph_->isEnabled()) hsbGraph_->setValue(hsbGraph_->value() + dx);
  if (dy != 0 && vsbGraph_->isEnabled()) vsbGraph_->setValue(vsbGraph_->value() + dy);
}

void ViewerArea::PanWithKey(int key) {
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

QPointF ViewerArea::PixelUnder(QPointF anchor) const {
  const QPointF on_screen = anchor - QPointF(kDisplayMargin, kDisplayMargin);
  return QPointF(hsbGraph_->value(), vsbGraph_->value()) + on_screen * (100.0 / program_.viewer.ZoomPercent);
}

void ViewerArea::PutPixelUnder(QPointF pixel, QPointF anchor) {
  // The scroll positions that put the pixel under the anchor at the zoom now
  // in use; the bars keep them within their ranges.
  const QPointF on_screen = anchor - QPointF(kDisplayMargin, kDisplayMargin);
  const QPointF start = pixel - on_screen * (100.0 / program_.viewer.ZoomPercent);
  if (hsbGraph_->isEnabled()) hsbGraph_->setValue(static_cast<int>(RoundHalfEven(start.x())));
  if (vsbGraph_->isEnabled()) vsbGraph_->setValue(static_cast<int>(RoundHalfEven(start.y())));
}

int32_t ViewerArea::FittingZoom() const {
  // What the view pans over fits: a marked anchor point outside the sprite
  // stays in sight.
  const ViewExtent extent = PlaceOriginOnShow(program_.viewer).Extent;
  if (extent.Width <= 0 || extent.Height <= 0) return program_.viewer.ZoomPercent;
  // The display's own rule decides what fits; the estimate from the sizes
  // is only where the search starts.
  auto fits = [&](int32_t zoom) {
    const DisplayGeometry g = ComputeDisplayGeometry(extent, zoom, pbxGraph_->width(), pbxGraph_->height());
    return !g.Horizontal.Enabled && !g.Vertical.Enabled;
  };
  const double room = std::min((pbxGraph_->width() - kDisplayMargin) * 100.0 / extent.Width,
                               (pbxGraph_->height() - kDisplayMargin) * 100.0 / extent.Height);
  int32_t zoom = static_cast<int32_t>(std::clamp<double>(std::floor(room), kMinZoom, kMaxTypedZoom));
  while (zoom < kMaxTypedZoom && fits(zoom + 1)) ++zoom;
  while (zoom > kMinZoom && !fits(zoom)) --zoom;
  return zoom;
}

void ViewerArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

}  // namespace pixtrove::ui
