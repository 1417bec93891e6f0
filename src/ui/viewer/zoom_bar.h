#pragma once
// The zoom controls of the toolbar (its placeholder button `tlbTools_5`): the
// zoom box `cboZoom`, the rule `pbxZoomRule` and the handle `cmdZoomHandle`,
// with the handle's arithmetic in twips. They set `ZoomPercent` and tell the
// window to redraw; drawing is not theirs.

#include <QWidget>
#include <cstdint>

class QComboBox;

namespace pixtrove {
struct Viewer;
class Host;
}

namespace pixtrove::ui {

class ZoomHandle;

class ZoomBar : public QWidget {
  Q_OBJECT

 public:
  // The zoom of viewer; host beeps at a zoom it refuses.
  ZoomBar(Viewer& viewer, Host& host, QWidget* parent);

  // The list of values and the Fit to Window entry after them; the viewer
  // starts at full size.
  void BuildList();
  void SetTexts(const QString& box_tooltip, const QString& handle_tooltip, const QString& fit_caption);
  // The box and the handle can be used only while a scan is loaded.
  void SetUsable(bool usable);
  bool Usable() const;

  // Applies the box's text (the combo box's Click handling): the zoom when
  // it is a value in range; otherwise a beep, and the zoom in use back in
  // the box, selected.
  void ApplyBoxText();
  // Puts zoom into the box, written as typed, and applies it.
  void zoomTo(int32_t zoom);
  // The box's text and the handle after ZoomPercent changed elsewhere.
  void ShowZoom();

 signals:
  // ZoomPercent changed: the graphic is to be drawn anew.
  void ZoomChanged();
  void FitToWindowChosen();
  // The handle was let go; the keyboard goes back to the tree.
  void HandleReleased();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void PlaceHandle();
  void TypedEnter();
  void RefuseText();
  void ShowZoomInUse();
  void HandleDragged(int x_twips);

  Viewer& viewer_;
  Host& host_;
  QComboBox* cboZoom_ = nullptr;
  QWidget* pbxZoomRule_ = nullptr;
  ZoomHandle* cmdZoomHandle_ = nullptr;
  int fit_item_ = -1;
  // The slider in twips, as its arithmetic is done: the rule's left end and
  // width, and the handle's left edge.
  int rule_left_ = 0;
  int rule_width_ = 0;
  int handle_left_ = 0;
};

}  // namespace pixtrove::ui
