#pragma once
// `pbxGraph`: the picture box of the main window. It keeps what was last
// drawn into it (the logo while no scan is loaded, or the graphic) and
// repaints that whenever the window system asks.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "imaging/viewer.h"

namespace pixtrove::ui {

// The surface as a picture: an 8-bit surface keeps its colour table, a
// 24-bit one its colours; rows come out top first.
QImage SurfaceToImage(const GraphicSurface& surface);

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // Clears the box and removes its picture.
  void Clear();
  // The logo, centred, drawn at its own size.
  void ShowCentred(const QPixmap& picture);
  // A graphic with its top-left corner at origin, scaled by zoom without
  // smoothing, so that pixel art stays sharp.
  void ShowGraphic(const QImage& image, QPoint origin, double zoom);

  bool ShowsLogo() const { return mode_ == Mode::kLogo; }
  bool ShowsGraphic() const { return mode_ == Mode::kGraphic; }
  const QImage& Graphic() const { return graphic_; }

 signals:
  void ContextMenuWanted(QPoint global_position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Mode { kEmpty, kLogo, kGraphic };
  Mode mode_ = Mode::kEmpty;
  QPixmap logo_;
  QImage graphic_;
  QPoint origin_;
  double zoom_ = 1.0;
};

}  // namespace pixtrove::ui
