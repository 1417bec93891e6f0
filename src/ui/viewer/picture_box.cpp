#include "viewer/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

namespace pixtrove::ui {

QImage SurfaceToImage(const GraphicSurface& surface) {
  if (!surface.Exists || surface.Width <= 0 || surface.Height <= 0) return {};
  const int bits = surface.BitCount();
  const size_t needed = static_cast<size_t>(surface.Stride) * static_cast<size_t>(surface.Height);
  if (surface.Bits.size() < needed) return {};

  const bool indexed = bits == 8;
  if (!indexed && bits != 24) return {};
  QImage image(surface.Width, surface.Height, indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
  if (image.isNull()) return {};
  if (indexed) {
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) {
      // The colour table is stored blue, green, red, reserved.
      const uint8_t* entry = &surface.ColourTable[static_cast<size_t>(i) * 4];
      table[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    image.setColorTable(table);
  }
  // Rows are stored bottom-up, as in a BMP file; 24-bit rows are blue, green,
  // red per pixel, which is Qt's BGR888.
  const size_t row_bytes = static_cast<size_t>(surface.Width) * (indexed ? 1 : 3);
  for (int y = 0; y < surface.Height; ++y) {
    const uint8_t* source = surface.Bits.data() + static_cast<size_t>(surface.Height - 1 - y) * surface.Stride;
    std::memcpy(image.scanLine(y), source, row_bytes);
  }
  return image;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::Clear() {
  mode_ = Mode::kEmpty;
  logo_ = {};
  graphic_ = {};
  update();
}

void PictureBox::ShowCentred(const QPixmap& picture) {
  mode_ = Mode::kLogo;
  logo_ = picture;
  graphic_ = {};
  update();
}

void PictureBox::ShowGraphic(const QImage& image, QPoint origin, double zoom) {
  mode_ = Mode::kGraphic;
  logo_ = {};
  graphic_ = image;
  origin_ = origin;
  zoom_ = zoom;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (mode_ == Mode::kLogo && !logo_.isNull()) {
    // Centred at the logo's own size; it moves with every resize.
    painter.drawPixmap((width() - logo_.width()) / 2, (height() - logo_.height()) / 2, logo_);
  } else if (mode_ == Mode::kGraphic && !graphic_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF target(origin_, QSizeF(graphic_.width() * zoom_, graphic_.height() * zoom_));
    painter.drawImage(target, graphic_);
  }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) emit ContextMenuWanted(event->globalPosition().toPoint());
  QWidget::mouseReleaseEvent(event);
}

}  // namespace pixtrove::ui
