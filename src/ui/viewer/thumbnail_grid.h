#pragma once
// The thumbnail grid: the graphics of one group of the tree as small
// pictures in square cells, in the picture's place, with a slider for the
// cells' size (Ctrl and the wheel change it too). Only the cells in sight,
// and a few screens around them as far as the cache holds them, are
// rendered, on the renderer's thread, nearest the middle of the view first.
//
// `lvwThumbnails` takes the keys of any list: arrows, Page Up and Down,
// Home and End move; Ctrl or Shift with a click, and Ctrl+A, select several;
// Enter or a double click opens the graphic.

#include <QListView>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/imaging/thumbnail_cache.h"

class QSlider;

namespace pixtrove {
struct Program;
struct Thumbnail;
}

namespace pixtrove::ui {

class ThumbnailModel;
class ThumbnailRenderer;

// `lvwThumbnails`: a list view that reports Ctrl and the wheel as a change
// of size instead of scrolling.
class ThumbnailList : public QListView {
  Q_OBJECT

 public:
  explicit ThumbnailList(QWidget* parent);

 signals:
  void SizeWheel(int direction);
  // The view moved, grew or was laid out anew: other cells are in sight.
  void ViewMoved();
  // A drag began from the current cell.
  void DragFromCell();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void startDrag(Qt::DropActions supported_actions) override;

 private:
  QPoint wheel_rest_;
};

class ThumbnailGrid : public QWidget {
  Q_OBJECT

 public:
  ThumbnailGrid(Program& program, QWidget* parent);
  ~ThumbnailGrid() override;

  // Shows the graphics of nodes (in tree order), current the one that is
  // current; nothing current when it is not among them.
  void ShowNodes(std::vector<int32_t> nodes, int32_t current);
  // Empties the grid and lets go of the scan: the core may then drop it.
  void Clear();
  // The thumbnails are made again: the brightness, the background or the
  // cell size changed.
  void Refresh();

  const std::vector<int32_t>& Nodes() const;
  int32_t CurrentNode() const;
  // Makes node current without telling anyone; nothing when it is not here.
  void SetCurrentNodeQuietly(int32_t node);
  // Selects nodes (those of them in the grid), current the one current,
  // without telling anyone.
  void SelectNodesQuietly(const std::vector<int32_t>& nodes, int32_t current);
  // The selected nodes in tree order.
  std::vector<int32_t> SelectedNodes() const;
  void SetOffsetWord(const QString& word);
  void SetSizeTip(const QString& tip);

  ThumbnailList* List() const { return lvwThumbnails_; }
  QSlider* SizeSlider() const { return sldThumbnailSize_; }
  // The thumbnail of node when it has been made; for painting and tests.
  const Thumbnail* Find(int32_t node);
  const ThumbnailCache& Cache() const { return cache_; }
  // How many of the wished-for thumbnails are still to come.
  size_t Pending() const { return pending_; }
  // The rows of the cells in sight: the first, and how many from it (the
  // last may run past the end).
  std::pair<int, int> RowsInSight() const;

 signals:
  void CurrentChanged(int32_t node);
  void SelectionChanged();
  void Opened(int32_t node);
  void CellChanged(int32_t cell);
  // Ctrl and a drag from a cell.
  void DragWanted(int32_t node);

 private:
  void SetCell(int32_t cell);
  void LayOutCells();
  void WishForCellsInSight();
  void ThumbnailMade(int32_t node, quint64 generation, const std::shared_ptr<const Thumbnail>& thumbnail);

  Program& program_;
  ThumbnailModel* model_ = nullptr;
  ThumbnailList* lvwThumbnails_ = nullptr;
  QSlider* sldThumbnailSize_ = nullptr;
  ThumbnailRenderer* renderer_ = nullptr;
  ThumbnailCache cache_;
  size_t pending_ = 0;
  bool quiet_ = false;
};

}  // namespace pixtrove::ui
