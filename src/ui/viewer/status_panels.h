#pragma once
// The status bar `sbStatus`: seven panels `sbStatus_1` to `sbStatus_7`.
// Panels 1, 4 and 6 are the captions; 2 the graphic's source, 3 the mark of
// a graphic already saved, 5 and 7 its width and height.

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
  // The captions and tooltips of the language.
  void ApplyTexts();

 private:
  static constexpr int kPanelCount = 9;
  QLabel& Panel(int panel) { return *panels_[panel - 1]; }

  const Viewer& viewer_;
  const LangTexts& texts_;
  std::array<QLabel*, kPanelCount> panels_{};
};

}  // namespace pixtrove::ui
