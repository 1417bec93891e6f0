/*
 * Shows a group's nodes as thumbnails in a wrapping list view and renders them on demand.
 * ShowNodes and Refresh start the renderer with the scan, palette and cell size. Each scroll or
 * resize calls WishForCellsInSight, which passes the renderer the nodes near the view that the
 * cache lacks. The renderer posts each result to ThumbnailMade, which stores it in the cache and
 * repaints that cell; the delegate paints from the cache through Find. The quiet_ flag keeps
 * changes made in code from emitting CurrentChanged, and renderer generations discard results from
 * an earlier Start.
 */
#include "ui/viewer/thumbnail_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "core/app/program.h"
#include "core/app/view_options.h"
#include "core/imaging/thumbnail.h"
#include "ui/viewer/thumbnail_model.h"
#include "ui/viewer/thumbnail_renderer.h"
#include "ui/viewer/transparency.h"

namespace pixtrove::ui {

namespace {

// There is one padding on each side of the square, and three down the cell: above the square,
// between the square and the caption, and below the caption.
constexpr int kCellPadding = 4;          // screen pixels around a thumbnail and its caption
constexpr int kSizeStep = 16;            // one notch of Ctrl and the wheel
constexpr int kSliderStep = 8;
constexpr int kSliderWidth = 180;
// A fine-resolution wheel sends smaller deltas, which add up in wheel_rest_ until they reach this
// value.
constexpr int kWheelNotch = 120;         // angle delta of one wheel notch
// At most this share of the cache goes to the cells in sight and those
// made ahead, so that making the next screens never pushes out the cells
// on screen.
constexpr size_t kWishShareOfCache = 2;  // one half

QSize GridCellSize(int32_t cell, const QFontMetrics& metrics) {
  // For cell 64 and a font 16 pixels high, the grid cell is 72 by 92.
  return {cell + 2 * kCellPadding, cell + 3 * kCellPadding + metrics.height()};
}

// Paints a cell: the selection behind it, the thumbnail centred in its
// square over the background transparency shows on, and the caption.
class ThumbnailDelegate : public QStyledItemDelegate {
 public:
  ThumbnailDelegate(ThumbnailGrid& grid, const Program& program, QObject* parent)
      : QStyledItemDelegate(parent), grid_(grid), program_(program) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Every cell reports the same size, so the uniform item sizes set on the view stay true.
    return GridCellSize(program_.viewer.ThumbnailCell, option.fontMetrics);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int32_t cell = program_.viewer.ThumbnailCell;
    const QRect whole = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& colours = option.palette;
    if (selected) painter->fillRect(whole, colours.brush(QPalette::Highlight));
    const QRect square(whole.left() + kCellPadding, whole.top() + kCellPadding, cell, cell);

    const int32_t node = index.data(ThumbnailModel::kNodeIndexRole).toInt();
    // A null result means the cell has not been rendered yet. A thumbnail of width 0 was made
    // empty, for example after a render failed, and shows neither picture nor frame.
    if (const Thumbnail* thumbnail = grid_.Find(node); thumbnail && thumbnail->Width > 0) {
      // The QImage wraps the thumbnail's pixels without copying them, with 4 bytes per pixel in
      // each row; the pointer is only used within this paint.
      const QImage image(reinterpret_cast<const uchar*>(thumbnail->Pixels.data()), thumbnail->Width,
                         thumbnail->Height, thumbnail->Width * 4, QImage::Format_ARGB32);
      // The thumbnail is centred in the square: 96 by 60 in a cell of 96 sits 0 pixels in and 18
      // pixels down.
      const QRect target(square.left() + (cell - thumbnail->Width) / 2, square.top() + (cell - thumbnail->Height) / 2,
                         thumbnail->Width, thumbnail->Height);
      // Starting the brush at the thumbnail's corner makes the transparency pattern begin at the
      // picture's own origin, wherever the cell is.
      painter->setBrushOrigin(target.topLeft());
      painter->fillRect(target, TransparencyBrush(BackgroundColourOf(program_.viewer)));
      painter->drawImage(target, image);
    } else if (!thumbnail) {
      // Still to come: a faint frame holds its place.
      painter->setPen(colours.color(QPalette::Mid));
      // The frame sits a quarter of the cell in from each side, so a cell of 64 shows a 32-pixel
      // frame. The extra -1 keeps the pen's right and bottom lines inside.
      painter->drawRect(square.adjusted(cell / 4, cell / 4, -cell / 4 - 1, -cell / 4 - 1));
    }

    // The caption sits one padding below the square and is as wide as the cell minus its side
    // paddings; longer names are elided in the middle.
    const QRect caption(whole.left() + kCellPadding, square.bottom() + kCellPadding, whole.width() - 2 * kCellPadding,
                        option.fontMetrics.height());
    painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                    caption.width()));
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(colours.color(QPalette::Highlight).darker(150), 1, Qt::DotLine));
      painter->drawRect(whole.adjusted(0, 0, -1, -1));
    }
  }

 private:
  ThumbnailGrid& grid_;
  const Program& program_;
};

}  // namespace

ThumbnailList::ThumbnailList(QWidget* parent) : QListView(parent) {}

void ThumbnailList::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QListView::wheelEvent(event);
    return;
  }
  // Whole notches change the size; a fine wheel's small turns add up.
  wheel_rest_ += event->angleDelta();
  // Integer division truncates toward zero, and so does %. A total of -150 gives -1 notch and
  // keeps -30, and 90 gives no notch and keeps 90.
  const int notches = wheel_rest_.y() / kWheelNotch;
  wheel_rest_.setY(wheel_rest_.y() % kWheelNotch);
  if (notches != 0) emit SizeWheel(notches);
  event->accept();
}

void ThumbnailList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // A resize changes which cells are in sight, so the grid asks for their thumbnails.
  emit ViewMoved();
}

void ThumbnailList::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  // Each scroll step, whether pixel or page, reaches here, so new rows get wished for as they
  // appear.
  emit ViewMoved();
}

void ThumbnailList::startDrag(Qt::DropActions) {
  // Cells are not moved about: a drag, with Ctrl as from the picture or
  // without, carries the graphic out as a file.
  emit DragFromCell();
}

ThumbnailGrid::ThumbnailGrid(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
  setObjectName(QStringLiteral("grdThumbnails"));
  model_ = new ThumbnailModel(program_.game, this);
  renderer_ = new ThumbnailRenderer(this);
  connect(renderer_, &ThumbnailRenderer::Made, this, &ThumbnailGrid::ThumbnailMade);

  lvwThumbnails_ = new ThumbnailList(this);
  lvwThumbnails_->setObjectName(QStringLiteral("lvwThumbnails"));
  lvwThumbnails_->setViewMode(QListView::ListMode);
  lvwThumbnails_->setFlow(QListView::LeftToRight);
  lvwThumbnails_->setWrapping(true);
  lvwThumbnails_->setResizeMode(QListView::Adjust);
  lvwThumbnails_->setMovement(QListView::Static);
  // Uniform sizes let the view lay out all cells from one size hint, instead of asking each item
  // for its own.
  lvwThumbnails_->setUniformItemSizes(true);  // a layout of 150,000 cells costs one
  lvwThumbnails_->setLayoutMode(QListView::SinglePass);
  lvwThumbnails_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  lvwThumbnails_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvwThumbnails_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwThumbnails_->setDragEnabled(true);
  lvwThumbnails_->setDragDropMode(QAbstractItemView::DragOnly);
  lvwThumbnails_->setModel(model_);
  // The delegate reads the cache through this grid and the cell size through the program, so it
  // keeps no state of its own.
  lvwThumbnails_->setItemDelegate(new ThumbnailDelegate(*this, program_, lvwThumbnails_));

  sldThumbnailSize_ = new QSlider(Qt::Horizontal, this);
  sldThumbnailSize_->setObjectName(QStringLiteral("sldThumbnailSize"));
  sldThumbnailSize_->setRange(kSmallestThumbnailCell, kLargestThumbnailCell);
  sldThumbnailSize_->setSingleStep(kSliderStep);
  sldThumbnailSize_->setPageStep(2 * kSizeStep);
  sldThumbnailSize_->setFixedWidth(kSliderWidth);
  // The slider's signal is not connected yet, so setting its first value here does not reach
  // SetCell.
  sldThumbnailSize_->setValue(program_.viewer.ThumbnailCell);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(lvwThumbnails_, 1);
  auto* size_row = new QHBoxLayout;
  size_row->addStretch(1);
  size_row->addWidget(sldThumbnailSize_);
  layout->addLayout(size_row);

  connect(sldThumbnailSize_, &QSlider::valueChanged, this, [this](int value) { SetCell(value); });
  connect(lvwThumbnails_, &ThumbnailList::SizeWheel, this,
          [this](int notches) { sldThumbnailSize_->setValue(program_.viewer.ThumbnailCell + notches * kSizeStep); });
  connect(lvwThumbnails_, &ThumbnailList::ViewMoved, this, &ThumbnailGrid::WishForCellsInSight);
  connect(lvwThumbnails_, &ThumbnailList::DragFromCell, this, [this] {
    // CurrentNode returns 0 when no cell is current, so no drag is reported then.
    if (const int32_t node = CurrentNode()) emit DragWanted(node);
  });
  connect(lvwThumbnails_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    emit Opened(index.data(ThumbnailModel::kNodeIndexRole).toInt());
  });
  // A click on the current cell names it again: the tree follows it too.
  connect(lvwThumbnails_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    // Qt emits currentChanged only on a change, so a click on the current cell is reported here
    // instead.
    if (index == lvwThumbnails_->currentIndex()) emit CurrentChanged(index.data(ThumbnailModel::kNodeIndexRole).toInt());
  });
  connect(lvwThumbnails_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // During ShowNodes, Clear and the quiet setters, quiet_ is true and the change made by
            // code is not reported.
            if (!quiet_ && current.isValid()) emit CurrentChanged(current.data(ThumbnailModel::kNodeIndexRole).toInt());
          });
  connect(lvwThumbnails_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { emit SelectionChanged(); });
  // The grid size is applied explicitly, since the view lays out by it rather than by the
  // delegate's hint.
  LayOutCells();
}

// Stop drops the queue and waits for any thumbnail under way, so the worker thread is no longer
// rendering for this grid when it goes.
ThumbnailGrid::~ThumbnailGrid() { renderer_->Stop(); }

void ThumbnailGrid::ShowNodes(std::vector<int32_t> nodes, int32_t current) {
  const GameSource source{program_.game, program_.catalog, program_.GamePath, program_.GameVersion};
  // Another group, or the same one filtered anew: what was made stays in
  // the cache, which knows nodes, not groups.
  renderer_->Start(source, program_.viewer.CurrentPalette, program_.viewer.ThumbnailCell);
  quiet_ = true;
  model_->SetNodes(std::move(nodes));
  const int row = model_->RowOfNode(current);
  // If current is not among the nodes, row 0 becomes current instead; an empty list leaves nothing
  // current.
  const QModelIndex index = model_->index(row >= 0 ? row : 0);
  if (index.isValid()) {
    lvwThumbnails_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Centring the current cell puts its neighbours in sight on both sides, and those are the
    // cells rendered first.
    lvwThumbnails_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  }
  quiet_ = false;
  WishForCellsInSight();
}

void ThumbnailGrid::Clear() {
  // Stop comes before the model is emptied and the cache cleared, so no thumbnail of the old scan
  // can arrive afterwards.
  renderer_->Stop();
  quiet_ = true;
  model_->SetNodes({});
  quiet_ = false;
  cache_.Clear();
  // No wishes are outstanding once the renderer is stopped.
  pending_ = 0;
}

void ThumbnailGrid::Refresh() {
  // The cache is cleared even when the grid is empty, so thumbnails in the old look are never
  // reused.
  cache_.Clear();
  if (model_->Nodes().empty()) return;
  const GameSource source{program_.game, program_.catalog, program_.GamePath, program_.GameVersion};
  renderer_->Start(source, program_.viewer.CurrentPalette, program_.viewer.ThumbnailCell);
  // The cell size may have changed, so the grid is set again before the cells are repainted and
  // wished for.
  LayOutCells();
  lvwThumbnails_->viewport()->update();
  WishForCellsInSight();
}

const std::vector<int32_t>& ThumbnailGrid::Nodes() const { return model_->Nodes(); }

int32_t ThumbnailGrid::CurrentNode() const {
  const QModelIndex current = lvwThumbnails_->currentIndex();
  return current.isValid() ? current.data(ThumbnailModel::kNodeIndexRole).toInt() : 0;
}

void ThumbnailGrid::SetCurrentNodeQuietly(int32_t node) {
  const int row = model_->RowOfNode(node);
  // A node not in the grid leaves the current cell and the selection as they were.
  if (row < 0) return;
  quiet_ = true;
  const QModelIndex index = model_->index(row);
  lvwThumbnails_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  lvwThumbnails_->scrollTo(index);
  quiet_ = false;
}

void ThumbnailGrid::SelectNodesQuietly(const std::vector<int32_t>& nodes, int32_t current) {
  SetCurrentNodeQuietly(current);
  QItemSelection selection;
  for (const int32_t node : nodes) {
    const int row = model_->RowOfNode(node);
    // Nodes not in the grid are skipped, and each one found adds a range of one row.
    if (row >= 0) selection.select(model_->index(row), model_->index(row));
  }
  quiet_ = true;
  lvwThumbnails_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  quiet_ = false;
}

std::vector<int32_t> ThumbnailGrid::SelectedNodes() const {
  std::vector<int32_t> nodes;
  for (const QModelIndex& index : lvwThumbnails_->selectionModel()->selectedIndexes()) {
    nodes.push_back(index.data(ThumbnailModel::kNodeIndexRole).toInt());
  }
  // Rows follow tree order, but selectedIndexes follows the order of selection, so the list is
  // sorted.
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

void ThumbnailGrid::SetOffsetWord(const QString& word) { model_->SetOffsetWord(word); }

void ThumbnailGrid::SetSizeTip(const QString& tip) { sldThumbnailSize_->setToolTip(tip); }

const Thumbnail* ThumbnailGrid::Find(int32_t node) { return cache_.Find(node); }

void ThumbnailGrid::SetCell(int32_t cell) {
  if (cell == program_.viewer.ThumbnailCell) return;
  // The cell is read back from the program afterwards, so the slider and CellChanged carry the
  // value the program holds, not necessarily cell.
  ChooseThumbnailCell(program_, cell);
  {
    // Blocking the slider's signals stops the setValue below from calling SetCell again.
    const QSignalBlocker quiet(sldThumbnailSize_);
    sldThumbnailSize_->setValue(program_.viewer.ThumbnailCell);
  }
  emit CellChanged(program_.viewer.ThumbnailCell);
  const int32_t current = CurrentNode();
  Refresh();
  // Refresh leaves the current cell as it is, and scrolling back to it keeps it in sight under the
  // new cell size.
  SetCurrentNodeQuietly(current);
}

void ThumbnailGrid::LayOutCells() {
  lvwThumbnails_->setGridSize(GridCellSize(program_.viewer.ThumbnailCell, lvwThumbnails_->fontMetrics()));
}

std::pair<int, int> ThumbnailGrid::RowsInSight() const {
  const QSize grid = lvwThumbnails_->gridSize();
  const QSize view = lvwThumbnails_->viewport()->size();
  // At least one column is assumed, so a narrow view or an empty grid size cannot divide by zero.
  const int columns = std::max(1, view.width() / std::max(1, grid.width()));
  // A row cut at the top and one at the bottom are in sight too.
  const int rows_in_sight = view.height() / std::max(1, grid.height()) + 2;
  // The cell under a point one pixel below the top of the viewport gives the first row in sight,
  // even when it is cut off.
  const QModelIndex top = lvwThumbnails_->indexAt(QPoint(grid.width() / 2, 1));
  // Rounding down to the start of its line: with 5 columns, cell 17 at the top makes cell 15
  // first.
  const int first = top.isValid() ? top.row() - top.row() % columns : 0;
  return {first, columns * rows_in_sight};
}

void ThumbnailGrid::WishForCellsInSight() {
  const std::vector<int32_t>& nodes = model_->Nodes();
  // A hidden grid wishes for nothing; it catches up on its next resize or scroll.
  if (nodes.empty() || !isVisible()) return;
  const auto [first, in_sight] = RowsInSight();
  // The cells in sight from the middle out, then the screens below and
  // above, as far as half the cache holds them.
  const size_t cell_bytes = static_cast<size_t>(program_.viewer.ThumbnailCell) * program_.viewer.ThumbnailCell * 4;
  // Taking the larger of the two means the cells in sight are always wished for, even when half
  // the cache cannot hold them. A cell of 64 uses 16,384 bytes.
  const auto most = static_cast<int>(std::max<size_t>(in_sight, kThumbnailCacheBytes / kWishShareOfCache / cell_bytes));
  const int count = static_cast<int>(nodes.size());
  std::vector<int32_t> wished;
  auto wish = [&](int row) {
    // Rows outside the list, and any row past the limit, are skipped, and so are nodes the cache
    // already holds.
    if (row < 0 || row >= count || static_cast<int>(wished.size()) >= most) return;
    const int32_t node = nodes[static_cast<size_t>(row)];
    if (!cache_.Find(node)) wished.push_back(node);
  };
  // The cells in sight from the middle out, then the screen below, then
  // the one above: three runs that never meet.
  const int middle = first + in_sight / 2;
  // With first 15 and 25 cells in sight, the middle is 27, and distances 0 to 12 cover cells 15 to
  // 39 exactly once.
  for (int distance = 0; distance <= in_sight / 2; ++distance) {
    if (middle - distance >= first) wish(middle - distance);
    if (distance > 0 && middle + distance < first + in_sight) wish(middle + distance);
  }
  // The screen below comes next, then the screen above from nearest to furthest; rows before 0 are
  // dropped inside wish.
  for (int row = first + in_sight; row < first + 2 * in_sight; ++row) wish(row);
  for (int row = first - 1; row >= first - in_sight; --row) wish(row);
  pending_ = wished.size();
  // Want replaces the renderer's queue, so wishes for cells scrolled away from are dropped.
  renderer_->Want(std::move(wished));
}

void ThumbnailGrid::ThumbnailMade(int32_t node, quint64 generation, const std::shared_ptr<const Thumbnail>& thumbnail) {
  // Results from an earlier Start or Stop carry an older generation and are discarded without
  // touching the cache.
  if (generation != renderer_->Generation()) return;
  if (pending_ > 0) --pending_;
  cache_.Put(node, *thumbnail);
  const int row = model_->RowOfNode(node);
  // Only the finished cell is repainted; a node no longer in the grid is still cached but not
  // drawn.
  if (row >= 0) lvwThumbnails_->update(model_->index(row));
}

}  // namespace pixtrove::ui
