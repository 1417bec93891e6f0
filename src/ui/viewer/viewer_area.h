#pragma once
// The main window's working area: the graphic tree `tvwGraphs`, the splitter
// `lblPanelHandle` and the picture box `pbxGraph` with its scroll bars
// `hsbGraph` and `vsbGraph`, and their layout. The tree's width is kept in
// twips, as the settings keep it; dragging the splitter changes it.

#include <QLabel>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <QWidget>

class QLineEdit;
class QScrollBar;
class QTreeView;

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

class GraphicTreeModel;
class PictureBox;
class ThumbnailGrid;

// `lblPanelHandle`: reports drags and releases to the area.
class PanelHandle : public QLabel {
  Q_OBJECT

 public:
  explicit PanelHandle(QWidget* parent);

 signals:
  void Dragged(int x_pixels);
  void Released();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class ViewerArea : public QWidget {
  Q_OBJECT

 public:
  ViewerArea(Program& program, QWidget* parent);

  QTreeView* Tree() const { return tvwGraphs_; }
  // `txtFilter`, the filter box above the tree.
  QLineEdit* Filter() const { return txtFilter_; }
  GraphicTreeModel* Model() const { return tree_model_; }
  PictureBox* Picture() const { return pbxGraph_; }
  QScrollBar* HorizontalBar() const { return hsbGraph_; }
  QScrollBar* VerticalBar() const { return vsbGraph_; }
  ThumbnailGrid* Grid() const { return grid_; }
  // The thumbnail grid in the picture's place, or the picture again.
  void ShowGrid(bool grid);
  bool GridShown() const;

  int TreeWidthTwips() const { return tree_width_; }
  void SetTreeWidthTwips(int twips) { tree_width_ = twips; }
  // A tree wide enough for "Brightness Palette 01" whole, two levels below
  // the root.
  int WidestLabelTwips() const;

  // Places tree, splitter, picture and scroll bars; the tree gives way when
  // the picture would get too narrow.
  void Layout();
  QSize LaidOutSize() const { return laid_out_size_; }

  // The graphic shown, at the zoom, from the scroll bars' positions; with
  // reset_scroll_bars the bars are set up for it anew.
  void DrawGraphic(bool reset_scroll_bars);
  void EmptyScrollBars();
  // The graphic's pixel under a point of the picture box, and the scroll
  // positions that put it back there after a change of zoom.
  QPointF PixelUnder(QPointF anchor) const;
  void PutPixelUnder(QPointF pixel, QPointF anchor);
  // The largest zoom that shows the whole graphic, and its anchor point
  // while that is marked.
  int32_t FittingZoom() const;

 signals:
  void Resized();
  // The splitter was let go: the layout and the stored width follow.
  void SplitterReleased();
  // Ctrl and the wheel: one step up (+1) or down (-1) the zoom list, around
  // the pointer.
  void ZoomWheel(int direction, QPointF anchor);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SplitterDragged(int x_pixels);
  void Wheel(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF position);
  void Pan(QPoint delta_pixels);
  void PanWithKey(int key);

  Program& program_;
  int tree_width_ = 0;  // twips
  QSize laid_out_size_;
  QPoint wheel_rest_;  // wheel turns below one notch, kept for the next event
  QPointF pan_rest_;   // a drag's movement below one graphic pixel, kept likewise
  QTreeView* tvwGraphs_ = nullptr;
  QLineEdit* txtFilter_ = nullptr;
  GraphicTreeModel* tree_model_ = nullptr;
  PanelHandle* lblPanelHandle_ = nullptr;
  PictureBox* pbxGraph_ = nullptr;
  QScrollBar* hsbGraph_ = nullptr;
  QScrollBar* vsbGraph_ = nullptr;
  ThumbnailGrid* grid_ = nullptr;
};

}  // namespace pixtrove::ui
