#include "ui/viewer/picture_box.h"
#include "ui/viewer/transparency.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <array>

namespace pixtrove::ui {

namespace {

// The origin mark: a white cross of 1-pixel lines, kOriginArm pixels each way
// from its centre, inside a black outline one pixel wide, so that one of the
// two stands out on any picture and on the box's background.
constexpr int kOriginArm = 6;
constexpr QRgb kOriginLine = qRgb(255, 255, 255);
constexpr QRgb kOriginOutline = qRgb(0, 0, 0);

bool UsablePicture(const Picture& picture) {
  if (picture.Width <= 0 || picture.Height <= 0) return false;
  if (picture.BitDepth != 8 && picture.BitDepth != 24) return false;
  return picture.Pixels.size() >= picture.RowBytes() * static_cast<size_t>(picture.Height);
}

std::array<QRgb, 256> ColourTable(const Picture& picture) {
  std::array<QRgb, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = qRgb(picture.Palette[3 * i], picture.Palette[3 * i + 1], picture.Palette[3 * i + 2]);
  }
  return table;
}

// The part of the picture as 32-bit colours, index 0 transparent when asked.
QImage ImageOfPart(const Picture& picture, const QRect& part, bool index_zero_transparent) {
  QImage image(part.size(), index_zero_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return {};
  const bool indexed = picture.BitDepth == 8;
  std::array<QRgb, 256> table = indexed ? ColourTable(picture) : std::array<QRgb, 256>{};
  if (index_zero_transparent) table[0] = qRgba(0, 0, 0, 0);
  for (int y = 0; y < part.height(); ++y) {
    const uint8_t* row = picture.Row(part.top() + y).data();
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (indexed) {
      const uint8_t* in = row + part.left();
      for (int x = 0; x < part.width(); ++x) out[x] = table[in[x]];
    } else {
      // 24-bit pixels are blue, green, red.
      const uint8_t* in = row + static_cast<size_t>(part.left()) * 3;
      for (int x = 0; x < part.width(); ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
    }
  }
  return image;
}

}  // namespace

QImage PictureToImage(const Picture& picture) {
  if (!UsablePicture(picture)) return {};
  return ImageOfPart(picture, QRect(0, 0, picture.Width, picture.Height), IndexZeroIsBackground(picture));
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click or Tab gives it the keyboard, for panning with the keys.
  setFocusPolicy(Qt::StrongFocus);
  // The status bar names the pixel under the pointer, buttons held or not.
  setMouseTracking(true);
}

void PictureBox::Clear() {
  mode_ = Mode::kEmpty;
  logo_ = {};
  canvas_ = {};
  source_ = target_ = {};
  update();
}

void PictureBox::ShowCentred(const QPixmap& picture) {
  mode_ = Mode::kLogo;
  logo_ = picture;
  canvas_ = {};
  source_ = target_ = {};
  update();
}

void PictureBox::DrawGraphic(const GraphicSurface& surface, const QRect& source, const QRect& target,
                             const std::optional<QColor>& background) {
  mode_ = Mode::kGraphic;
  logo_ = {};
  if (canvas_.size() != size()) canvas_ = QImage(size(), QImage::Format_RGB32);
  canvas_.fill(palette().color(QPalette::Base));
  source_ = source;
  target_ = target;
  // Only the part that fits is converted and scaled, so a huge graphic at
  // 400 % costs what one box full of pixels costs.
  const Picture& picture = surface.Graphic;
  const QRect inside = source.intersected(QRect(0, 0, picture.Width, picture.Height));
  const bool transparent = IndexZeroIsBackground(picture);
  const QImage part = surface.Exists && UsablePicture(picture) && !inside.isEmpty()
                          ? ImageOfPart(picture, inside, transparent)
                          : QImage();
  if (!part.isNull() && !target.isEmpty()) {
    QPainter painter(&canvas_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A source rectangle that runs past the surface's edge (a box that grew
    // since the scroll bars were set) keeps its scale for the part inside.
    const double scale_x = static_cast<double>(target.width()) / source.width();
    const double scale_y = static_cast<double>(target.height()) / source.height();
    const QRectF drawn(target.left() + (inside.left() - source.left()) * scale_x,
                       target.top() + (inside.top() - source.top()) * scale_y, inside.width() * scale_x,
                       inside.height() * scale_y);
    if (transparent) {
      // The squares keep their size on screen at every zoom, and move with
      // the picture when it is panned.
      painter.setBrushOrigin(drawn.topLeft());
      painter.fillRect(drawn, TransparencyBrush(background));
    }
    painter.drawImage(drawn, part);
  }
  update();
}

void PictureBox::DrawOriginMark(QPoint centre) {
  if (mode_ != Mode::kGraphic || canvas_.isNull()) return;
  QPainter painter(&canvas_);
  auto cross = [&](int arm, int half_thickness, QRgb colour) {
    const int thickness = 2 * half_thickness + 1;
    painter.fillRect(centre.x() - arm, centre.y() - half_thickness, 2 * arm + 1, thickness, QColor(colour));
    painter.fillRect(centre.x() - half_thickness, centre.y() - arm, thickness, 2 * arm + 1, QColor(colour));
  };
  cross(kOriginArm + 1, 1, kOriginOutline);
  cross(kOriginArm, 0, kOriginLine);
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (mode_ == Mode::kGraphic && !canvas_.isNull()) {
    // The persistent image as it was drawn; a box that has grown since
    // (during a splitter drag) shows background beyond it.
    painter.drawImage(event->rect().topLeft(), canvas_, event->rect());
    const QRegion beyond = QRegion(event->rect()) - QRegion(canvas_.rect());
    for (const QRect& r : beyond) painter.fillRect(r, palette().color(QPalette::Base));
    return;
  }
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (mode_ == Mode::kLogo && !logo_.isNull()) {
    // Centred at the logo's own size; it moves with every resize.
    painter.drawPixmap((width() - logo_.width()) / 2, (height() - logo_.height()) / 2, logo_);
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    drag_from_ = press_at_ = event->position().toPoint();
    // A plain drag pans; with Ctrl, as in file managers, it carries the
    // graphic out to another program.
    drag_out_ = event->modifiers() & Qt::ControlModifier;
    setCursor(drag_out_ ? Qt::DragCopyCursor : Qt::ClosedHandCursor);
  }
  QWidget::mousePressEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved(event->position());
  if ((event->buttons() & Qt::LeftButton) && drag_out_) {
    if ((event->position().toPoint() - press_at_).manhattanLength() >= QApplication::startDragDistance()) {
      drag_out_ = false;
      unsetCursor();
      emit DragOutWanted();
    }
  } else if (event->buttons() & Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    if (at != drag_from_) emit PanDragged(at - drag_from_);
    drag_from_ = at;
  }
  QWidget::mouseMoveEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    drag_out_ = false;
    unsetCursor();
  } else {
    emit ContextMenuWanted(event->globalPosition().toPoint());
  }
  QWidget::mouseReleaseEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        emit PanKey(event->key());
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void PictureBox::leaveEvent(QEvent* event) {
  emit PointerLeft();
  QWidget::leaveEvent(event);
}

void PictureBox::wheelEvent(QWheelEvent* event) {
  emit WheelTurned(event->angleDelta(), event->modifiers(), event->position());
  event->accept();
}

}  // namespace pixtrove::ui
