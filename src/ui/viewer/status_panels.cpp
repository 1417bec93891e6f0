/*
 * Builds the status bar's eleven sunken label panels and fills them. Panels are numbered from 1
 * and reached through Panel, which indexes panels_ at panel - 1. MirrorStatus and ClearGraphic set
 * or empty the value panels from the viewer's status. ShowPixel fills only the last panel.
 * ApplyTexts sets the caption panels' texts and the value panels' tooltips.
 */
#include "ui/viewer/status_panels.h"

#include <QLabel>
#include <string>

#include "core/imaging/viewer.h"
#include "ui/app/artwork.h"
#include "ui/app/dialog_texts.h"
#include "ui/app/twips.h"

namespace pixtrove::ui {

namespace {

// The bar's height is TwipsToPixels of this value plus kFrameAllowance pixels.
constexpr int kStatusBarHeight = 285;  // twips
constexpr int kFrameAllowance = 4;     // pixels of the sunken frames
constexpr int kSavedMarkPanel = 3;
constexpr int kSavedMarkWidth = 22;
// This is the minimum width of every panel that has no width of its own above.
constexpr int kPanelWidth = 50;
constexpr int kSourcePanel = 2;
constexpr int kOffsetPanel = 9;
constexpr int kOffsetWidth = 90;  // "-32768, -32768" and more
constexpr int kPixelPanel = 11;
constexpr int kPixelWidth = 190;  // "1023, 767 (-512, -700) · 255 · #FFFFFF"
constexpr int kSavedMarkIconSize = 16;
constexpr int kSaveToolImage = 1;

}  // namespace

StatusPanels::StatusPanels(const Viewer& viewer, const LangTexts& texts, QWidget* parent)
    : QStatusBar(parent), viewer_(viewer), texts_(texts) {
  setObjectName(QStringLiteral("sbStatus"));
  setSizeGripEnabled(true);
  // A fixed height keeps the bar the same size whatever the panels hold.
  setFixedHeight(TwipsToPixels(kStatusBarHeight) + kFrameAllowance);
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("sbStatus_%1").arg(panel));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Panel 3 gets 22 pixels, panel 9 gets 90, panel 11 gets 190, and all the others get 50.
    label->setMinimumWidth(panel == kSavedMarkPanel ? kSavedMarkWidth
                           : panel == kOffsetPanel ? kOffsetWidth
                           : panel == kPixelPanel  ? kPixelWidth
                                                   : kPanelWidth);
    if (panel == kSavedMarkPanel) label->setAlignment(Qt::AlignCenter);
    // The source takes whatever width the other panels leave.
    addWidget(label, panel == kSourcePanel ? 1 : 0);
    panels_[panel - 1] = label;
  }
}

void StatusPanels::MirrorStatus() {
  const GraphicStatus& status = viewer_.Status;
  Panel(2).setText(QString::fromStdString(status.Source));
  Panel(5).setText(QString::fromStdString(status.Width));
  Panel(7).setText(QString::fromStdString(status.Height));
  Panel(9).setText(QString::fromStdString(status.Offset));
  // Panel 3 shows the save tool's image at 16 pixels while the saved mark is set, and is emptied
  // otherwise.
  if (viewer_.Commands.SavedMark) {
    Panel(3).setPixmap(ToolPixmap(kSaveToolImage, kSavedMarkIconSize));
  } else {
    Panel(3).clear();
  }
}

void StatusPanels::ClearGraphic() {
  // Only the value panels are emptied, so the captions stay in place for the next graphic.
  for (int panel : {2, 3, 5, 7, 9, kPixelPanel}) Panel(panel).clear();
}

void StatusPanels::ShowPixel(const std::string& text) { Panel(kPixelPanel).setText(QString::fromStdString(text)); }

void StatusPanels::ApplyTexts() {
  const LangTexts& p = texts_;
  // Panels 1, 4, 6, 8 and 10 get caption text. Panels 2, 3, 5, 7, 9 and 11 get only tooltips,
  // because their text comes from the graphic.
  Panel(1).setText(Text(p, kSlotStatusSource));
  Panel(2).setToolTip(Text(p, kSlotStatusFileTip));
  Panel(3).setToolTip(Text(p, kSlotStatusSavedTip));
  Panel(4).setText(Text(p, kSlotStatusWidth));
  Panel(5).setToolTip(Text(p, kSlotStatusWidthTip));
  Panel(6).setText(Text(p, kSlotStatusHeight));
  Panel(7).setToolTip(Text(p, kSlotStatusHeightTip));
  Panel(8).setText(Text(p, kSlotStatusOffset));
  Panel(9).setToolTip(Text(p, kSlotStatusOffsetTip));
  Panel(10).setText(Text(p, kSlotStatusPixel));
  Panel(kPixelPanel).setToolTip(Text(p, kSlotStatusPixelTip));
}

}  // namespace pixtrove::ui
