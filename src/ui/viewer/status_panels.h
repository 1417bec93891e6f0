#pragma once
// The status bar `sbStatus`: panels `sbStatus_1` to `sbStatus_11`.
// Panels 1, 4, 6, 8 and 10 are the captions; 2 the graphic's source, 3 the
// mark of a graphic already saved, 5 and 7 its width and height, 9 a
// sprite's offset, 11 the pixel under the pointer.

#include <QStatusBar>
#include <array>

#include "core/base/language.h"

class QLabel;

namespace pixtrove {
struct Viewer;
}

namespace pixtrove::ui {

class StatusPanels : public QStatusBar {
  Q_OBJECT

 public:
  // Mirrors viewer's status texts and saved mark, labelled in texts.
  StatusPanels(const Viewer& viewer, const LangTexts& texts, QWidget* parent);

  // Shows the status of the graphic on screen.
  void MirrorStatus();
  // Empties the panels that describe a graphic.
  void ClearGraphic();
  // The pixel under the pointer (see PixelInfoText); empty: none.
  void ShowPixel(const std::string& text);
  // The captions and tooltips of the language.
  void ApplyTexts();

 private:
  static constexpr int kPanelCount = 11;
  QLabel& Panel(int panel) { return *panels_[panel - 1]; }

  const Viewer& viewer_;
  const LangTexts& texts_;
  std::array<QLabel*, kPanelCount> panels_{};
};

}  // namespace pixtrove::ui
