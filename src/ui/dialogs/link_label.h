#pragma once
// A label that acts as a web-style link: blue and underlined, the hand
// cursor, clicked by the mouse or, when it has the focus, by Enter or Space.

#include <QLabel>

namespace pixtrove::ui {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  // Grey instead of blue, for a link that leads nowhere (yet).
  void SetInactive(bool inactive);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateLook();
  bool inactive_ = false;
};

}  // namespace pixtrove::ui
