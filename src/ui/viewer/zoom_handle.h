#pragma once
// `cmdZoomHandle`: the slider's handle on `pbxZoomRule`. It reports where the
// pointer is inside it while the left button drags it, in twips, as the
// handle's travel is kept in twips; the window moves it.

#include <QPushButton>

namespace pixtrove::ui {

class ZoomHandle : public QPushButton {
  Q_OBJECT

 public:
  explicit ZoomHandle(QWidget* parent);

 signals:
  void Dragged(int x_twips);
  void Released();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace pixtrove::ui
