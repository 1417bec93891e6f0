#include "ui/dialogs/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/app/artwork.h"

namespace pixtrove::ui {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  setCursor(LinkCursor());
  // Links are reachable with Tab, so the about box works without a mouse.
  setFocusPolicy(Qt::StrongFocus);
  UpdateLook();
}

void LinkLabel::SetInactive(bool inactive) {
  inactive_ = inactive;
  UpdateLook();
}

void LinkLabel::UpdateLook() {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  // The focus shows as a dotted frame, as on a button; without the focus the
  // frame is there but invisible, so the label keeps its size.
  setStyleSheet(QString("QLabel { color: %1; border: 1px %2; }")
                    .arg(inactive_ ? "#808080" : "#0000ff")
                    .arg(hasFocus() ? "dotted palette(text)" : "solid transparent"));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  UpdateLook();
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  UpdateLook();
}

}  // namespace pixtrove::ui
