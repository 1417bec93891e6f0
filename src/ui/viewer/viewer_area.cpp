#include "ui/viewer/viewer_area.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "app/numbers.h"
#include "app/program.h"
#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "ui/app/twips.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"

namespace pixtrove::ui {

namespace {

// Layout constants, in twips.
constexpr int kMargin = 50;
constexpr int kSplitterWidth = 65;
constexpr int kScrollBarThickness = 240;
constexpr int kMinimumPictureWidthPixels = 165;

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

  tvwGraphs_ = new QTreeView(this);
  tvwGraphs_->setObjectName(QStringLiteral("tvwGraphs"));
  tvwGraphs_->setHeaderHidden(true);
  tvwGraphs_->setUniformRowHeights(true);  // keeps thousands of rows cheap
  tvwGraphs_->setSelectionMode(QAbstractItemView::SingleSelection);
  tvwGraphs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvwGraphs_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_model_ = new GraphicTreeModel(program_, this);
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
}

void ViewerArea::Layout() {
  // The arithmetic is done in twips, as the settings keep the tree width;
  // only the placing converts to pixels.
  const int scale_width = PixelsToTwips(width());
  const int scale_height = PixelsToTwips(height());
  const int vsb_width = kScrollBarThickness;
  const int min_picture = PixelsToTwips(kMinimumPictureWidthPixels);

  const int tree_left = kMargin;
  const int tree_top = kMargin;
  const int tree_height = std::max(0, scale_height - 2 * kMargin);
  int picture_width = scale_width - 2 * kMargin - tree_width_ - kSplitterWidth - vsb_width;
  if (picture_width < min_picture) {
    // The tree gives way to keep the picture usable.
    picture_width = min_picture;
    tree_width_ = std::max(0, scale_width - 2 * kMargin - picture_width - kSplitterWidth - vsb_width);
  }
  const int splitter_left = tree_left + tree_width_;
  const int picture_left = splitter_left + kSplitterWidth;
  const int picture_height = std::max(0, tree_height - kScrollBarThickness);

  auto place = [](QWidget* widget, int left, int top, int width, int height) {
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    widget->setGeometry(x, y, std::max(0, TwipsToPixels(left + width) - x), std::max(0, TwipsToPixels(top + height) - y));
  };
  place(tvwGraphs_, tree_left, tree_top, tree_width_, tree_height);
  place(lblPanelHandle_, splitter_left, tree_top, kSplitterWidth, tree_height);
  place(pbxGraph_, picture_left, tree_top, picture_width, picture_height);
  place(hsbGraph_, picture_left, tree_top + picture_height, picture_width, kScrollBarThickness);
  place(vsbGraph_, picture_left + picture_width, tree_top, vsb_width, picture_height);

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
}

int ViewerArea::WidestLabelTwips() const {
  // A graphic's label sits two levels below the root, after its picture:
  // "Brightness Palette 01" must be readable whole.
  const QString label = Text(program_, 58) + QStringLiteral(" 01");
  const int levels = 2;
  const int pixels = tvwGraphs_->fontMetrics().horizontalAdvance(label) + (levels + 1) * tvwGraphs_->indentation() +
                     tvwGraphs_->iconSize().width() + 16 + 2 * tvwGraphs_->frameWidth() +
                     tvwGraphs_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return PixelsToTwips(pixels);
}

void ViewerArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

}  // namespace pixtrove::ui
