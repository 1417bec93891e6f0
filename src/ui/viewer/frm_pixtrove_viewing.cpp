// `frmPixtrove`'s commands for looking at the graphic: the zoom commands and
// their keys, Fit to Window, Dim and Brighten, Map Palette, Show Origin and
// the slide show, routed to the ViewerArea, the ZoomBar and the core.

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "core/app/display_and_auto_save.h"
#include "core/app/program.h"
#include "core/app/save_commands.h"
#include "core/app/palette_commands.h"
#include "core/app/view_options.h"
#include "core/export/save_graphic.h"
#include "core/imaging/pixel_info.h"
#include "core/imaging/zoom.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/node_filter.h"

#include "ui/app/widget_keys.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/main_menus.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/slide_show.h"
#include "ui/viewer/status_panels.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/viewer_area.h"
#include "ui/viewer/zoom_bar.h"

namespace pixtrove::ui {

void frmPixtrove::ConnectViewing() {
  connect(area_, &ViewerArea::ZoomWheel, this, [this](int direction, QPointF anchor) {
    if (zoom_bar_->Usable()) ZoomAround(StepZoom(program_.viewer.ZoomPercent, direction), anchor);
  });

  // +, - and Ctrl++, Ctrl+- step through the zoom list, as in any picture
  // viewer.
  auto* zoom_in = new QAction(this);
  zoom_in->setObjectName(QStringLiteral("actZoomIn"));
  zoom_in->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                         QKeySequence(Qt::Key_Plus)});
  connect(zoom_in, &QAction::triggered, this, [this] { StepZoomList(+1); });
  addAction(zoom_in);
  auto* zoom_out = new QAction(this);
  zoom_out->setObjectName(QStringLiteral("actZoomOut"));
  zoom_out->setShortcuts({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::Key_Minus)});
  connect(zoom_out, &QAction::triggered, this, [this] { StepZoomList(-1); });
  addAction(zoom_out);

  // Space and Shift+Space step through the graphics, as in picture viewers;
  // only from the picture, so that they type and press buttons elsewhere.
  for (const auto& [name, key, direction] : {std::tuple{"actNextGraphic", QKeySequence(Qt::Key_Space), +1},
                                             std::tuple{"actPreviousGraphic", QKeySequence(Qt::SHIFT | Qt::Key_Space), -1}}) {
    AddWidgetKey(pbxGraph_, name, key, [this, direction = direction] { stepGraphic(direction); });
  }
  connect(pbxGraph_, &PictureBox::PointerMoved, this, &frmPixtrove::ShowPixelUnder);
  connect(pbxGraph_, &PictureBox::PointerLeft, this, [this] { status_->ShowPixel({}); });
}

void frmPixtrove::DrawGraphic(bool reset_scroll_bars) {
  area_->DrawGraphic(reset_scroll_bars);
  status_->MirrorStatus();
}

void frmPixtrove::ZoomAround(int32_t zoom, QPointF anchor) {
  if (zoom == program_.viewer.ZoomPercent) return;
  const QPointF pixel = area_->PixelUnder(anchor);
  zoom_bar_->zoomTo(zoom);
  area_->PutPixelUnder(pixel, anchor);
}

void frmPixtrove::fitToWindow() {
  const GraphicSurface& graphic = program_.viewer.CurrentGraphic;
  if (!zoom_bar_->Usable() || !graphic.Exists || graphic.Graphic.Width <= 0 || graphic.Graphic.Height <= 0) return;
  zoom_bar_->zoomTo(area_->FittingZoom());
}

void frmPixtrove::zoomToListItem(int item) {
  if (item < 1 || item >= static_cast<int>(menus_->mnuEditZoomValue.size())) return;
  const auto zoom = ZoomFromChoice(menus_->mnuEditZoomValue[item]->text().toStdString());
  if (!zoom) return;
  zoom_bar_->zoomTo(*zoom);
}

void frmPixtrove::normalSize() { zoom_bar_->zoomTo(100); }

void frmPixtrove::toggleShowOrigin() {
  menus_->mnuViewShowOrigin->setChecked(ToggleShowOrigin(program_));
  // The mark comes or goes at once, and with it the room around the sprite.
  if (program_.viewer.CurrentGraphic.Exists) DisplayAndAutoSave(program_, true);
}

void frmPixtrove::stepGraphic(int direction) {
  const std::optional<int32_t> next =
      StepInGroup(program_.game, program_.viewer.CurrentGraphic.NodeIndex, direction);
  if (!next || !program_.viewer.CurrentGraphic.Exists) return;
  // Through the tree, as a click there: the selection follows and the
  // group opens when it was closed; the keyboard stays with the picture.
  const QModelIndex index = tree_model_->IndexOfNode(*next);
  tvwGraphs_->scrollTo(index);
  tvwGraphs_->setCurrentIndex(index);
}

void frmPixtrove::chooseCheckerboard() {
  ChooseBackground(program_, std::nullopt);
  menus_->CheckBackground();
  if (program_.viewer.CurrentGraphic.Exists) DrawGraphic(false);
}

void frmPixtrove::chooseBackgroundColour() {
  QColorDialog dialog(this);
  dialog.setObjectName(QStringLiteral("dlgBackgroundColour"));
  // The same dialog on every desktop, in the program's language.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (const auto& colour = program_.viewer.BackgroundColour) {
    dialog.setCurrentColor(QColor((*colour)[0], (*colour)[1], (*colour)[2]));
  }
  if (BeforeColourDialogShown) BeforeColourDialogShown(dialog);
  if (dialog.exec() == QDialog::Accepted) {
    const QColor chosen = dialog.selectedColor();
    ChooseBackground(program_, Rgb{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                                   static_cast<uint8_t>(chosen.blue())});
    if (program_.viewer.CurrentGraphic.Exists) DrawGraphic(false);
  }
  // Cancelled, the item's own check mark that the click toggled goes back.
  menus_->CheckBackground();
}

void frmPixtrove::ShowPixelUnder(QPointF position) {
  const GraphicSurface& shown = program_.viewer.CurrentGraphic;
  if (!shown.Exists) return;
  const QPointF pixel = area_->PixelUnder(position);
  status_->ShowPixel(PixelInfoText(shown.Graphic, static_cast<int32_t>(std::floor(pixel.x())),
                                   static_cast<int32_t>(std::floor(pixel.y()))));
}

void frmPixtrove::StepZoomList(int direction) {
  // Only while the zoom controls themselves can be used.
  if (!zoom_bar_->Usable()) return;
  const int32_t zoom = StepZoom(program_.viewer.ZoomPercent, direction);
  if (zoom == program_.viewer.ZoomPercent) return;
  zoom_bar_->zoomTo(zoom);
}

void frmPixtrove::dim() {
  Dim(program_);
  AutoSaveGraphic(program_);
}

void frmPixtrove::brighten() {
  Brighten(program_);
  AutoSaveGraphic(program_);
}

void frmPixtrove::mapPalette(int item) {
  MapPalette(program_, item);
  AutoSaveGraphic(program_);
  // The click has toggled the item's own check mark; the core's choice wins,
  // also when it changed nothing.
  MirrorCommandStates();
}

void frmPixtrove::startOrStopSlideShow() { slide_show_->startOrStop(); }

void frmPixtrove::FilterTree(const QString& text) {
  const NodeFilter filter(text.toStdString());
  const bool was_filtered = node_before_filter_ != 0;
  if (!was_filtered && !filter.Empty()) node_before_filter_ = std::max(SelectedNode(), 1);
  if (filter.Empty()) node_before_filter_ = 0;
  tree_model_->SetFilter(filter);
  if (!filter.Empty()) {
    tvwGraphs_->expandAll();  // every match in sight
  } else if (tree_model_->NodeCount() > 0) {
    tvwGraphs_->expand(tree_model_->IndexOfNode(1));
  }
  // The graphic on show stays selected while the filter keeps it, and the
  // grid shows what the filter leaves of its group.
  const int shown = program_.viewer.CurrentGraphic.Exists ? program_.viewer.CurrentGraphic.NodeIndex : 0;
  if (tree_model_->IndexOfNode(shown).isValid()) SelectNodeQuietly(shown);
  if (area_->GridShown()) grid_->ShowNodes(tree_model_->GraphicNodesUnder(grid_group_), grid_->CurrentNode());
}

void frmPixtrove::ClearFilter() {
  const int before = node_before_filter_;
  area_->Filter()->clear();
  const QModelIndex index = tree_model_->IndexOfNode(before);
  if (index.isValid()) {
    tvwGraphs_->scrollTo(index);
    tvwGraphs_->setCurrentIndex(index);  // shown again, as a click there shows it
  }
  tvwGraphs_->setFocus(Qt::OtherFocusReason);
}

int frmPixtrove::SelectedNode() const {
  const QModelIndex current = tvwGraphs_->currentIndex();
  return current.isValid() ? current.data(GraphicTreeModel::kNodeIndexRole).toInt() : 0;
}

void frmPixtrove::SelectNodeQuietly(int node_index) {
  const QModelIndex index = tree_model_->IndexOfNode(node_index);
  quiet_selection_ = true;
  tvwGraphs_->setCurrentIndex(index);
  quiet_selection_ = false;
  tvwGraphs_->scrollTo(index);  // expands the parents too
}

}  // namespace pixtrove::ui
