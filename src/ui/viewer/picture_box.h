#pragma once
// `pbxGraph`: the picture box of the main window. It keeps what was last
// drawn into it (the logo while no scan is loaded, or the visible part of the
// graphic) as a persistent image, and repaints that whenever the window
// system asks, without going back to the surface.

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "core/imaging/viewer.h"

namespace pixtrove::ui {

// The whole picture at its own size, in its colours; for fonts and sprites
// index 0, their background, is transparent. Null for no usable picture.
QImage PictureToImage(const Picture& picture);

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // Clears the box and removes its picture.
  void Clear();
  // The logo, centred, drawn at its own size.
  void ShowCentred(const QPixmap& picture);
  // Clears the box and draws the source rectangle of the surface into the
  // target rectangle, scaled without smoothing so that pixel art stays sharp.
  // The background of fonts and sprites (index 0) shows background, or a
  // checkerboard when there is none.
  void DrawGraphic(const GraphicSurface& surface, const QRect& source, const QRect& target,
                   const std::optional<QColor>& background);
  // A crosshair centred on the view pixel, over the graphic drawn last.
  void DrawOriginMark(QPoint centre);

  bool ShowsLogo() const { return mode_ == Mode::kLogo; }
  bool ShowsGraphic() const { return mode_ == Mode::kGraphic; }
  // What the box shows, and where the last graphic went.
  const QImage& Canvas() const { return canvas_; }
  QRect SourceRect() const { return source_; }
  QRect TargetRect() const { return target_; }

 signals:
  void ContextMenuWanted(QPoint global_position);
  // position: the pointer, in the box.
  void WheelTurned(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF position);
  // A drag with the left button held, by delta pixels since the last move.
  void PanDragged(QPoint delta);
  // Ctrl held and the left button dragged beyond the drag distance: the
  // graphic is to be dragged out as a file.
  void DragOutWanted();
  // Arrow keys, Page Up and Down, Home and End while the box has the focus.
  void PanKey(int key);
  // The pointer moved to position (in the box), or left the box.
  void PointerMoved(QPointF position);
  void PointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Mode { kEmpty, kLogo, kGraphic };
  Mode mode_ = Mode::kEmpty;
  QPixmap logo_;
  QImage canvas_;  // the box's persistent image while a graphic is shown
  QRect source_;
  QRect target_;
  QPoint drag_from_;  // the pointer at the last drag step
  QPoint press_at_;   // where the left button went down
  bool drag_out_ = false;  // the press had Ctrl held: a drag carries the graphic out
};

}  // namespace pixtrove::ui
