/*
 * A push button used as a drag handle. While the left button is held, each pointer move emits the
 * pointer's x position inside the button, converted to twips and rounded to an int. Releasing the
 * left button emits Released after the base class has handled the release.
 */
#include "ui/viewer/zoom_handle.h"

#include <QMouseEvent>
#include <cmath>

#include "ui/app/twips.h"

namespace pixtrove::ui {

ZoomHandle::ZoomHandle(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::NoFocus); }

void ZoomHandle::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    emit Dragged(static_cast<int>(std::lround(event->position().x() * kTwipsPerPixel)));
  }
  QPushButton::mouseMoveEvent(event);
}

void ZoomHandle::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit Released();
}

}  // namespace pixtrove::ui
