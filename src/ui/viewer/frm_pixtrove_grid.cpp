// `frmPixtrove`'s thumbnail grid: a group of the tree shown as a grid, the
// tree's selection and the grid's current cell following each other, a
// cell opened in the normal view and Backspace back from there.

#include <QAction>
#include <QTreeView>
#include <algorithm>

#include "core/app/display_and_auto_save.h"
#include "core/app/node_selection.h"
#include "core/app/program.h"
#include "core/export/archive_sprites.h"
#include "core/scan/graphic_tree.h"
#include "ui/app/widget_keys.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/main_menus.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/status_panels.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/viewer_area.h"

namespace pixtrove::ui {

void frmPixtrove::ConnectGrid() {
  connect(grid_, &ThumbnailGrid::CurrentChanged, this, [this](int32_t node) {
    // The tree follows without showing the graphic; the status bar names it.
    SelectNodeQuietly(node);
    SetGraphicStatus(ViewOf(program_), node);
    status_->MirrorStatus();
  });
  connect(grid_, &ThumbnailGrid::Opened, this, &frmPixtrove::openGridGraphic);
  connect(grid_, &ThumbnailGrid::SelectionChanged, this, &frmPixtrove::MirrorGridCommands);
  connect(grid_, &ThumbnailGrid::DragWanted, this, &frmPixtrove::dragGraphic);
  connect(pbxGraph_, &PictureBox::DragOutWanted, this, &frmPixtrove::dragGraphic);

  // Backspace goes back from the graphic to its group's grid, as in the
  // file managers and picture viewers that open a folder's pictures.
  AddWidgetKey(pbxGraph_, "actBackToGrid", QKeySequence(Qt::Key_Backspace), [this] { backToGrid(); });
}

void frmPixtrove::ShowGridOf(int group, int current) {
  grid_group_ = group;
  // Nothing is on show while the grid is: the commands that act on the
  // graphic on show wait until one is opened.
  pbxGraph_->Clear();
  SelectNode(program_, group > tree_model_->NodeCount() ? kImagesNode : group);
  area_->ShowGrid(true);
  grid_->ShowNodes(tree_model_->GraphicNodesUnder(group), current);
  if (const int32_t node = grid_->CurrentNode()) {
    SetGraphicStatus(ViewOf(program_), node);
  }
  MirrorCommandStates();
  MirrorGridCommands();
}

void frmPixtrove::openGridGraphic(int node_index) {
  SelectNodeQuietly(node_index);
  NodeClick(node_index);
  // The keyboard goes with the graphic: Space steps on, Backspace comes back.
  pbxGraph_->setFocus(Qt::OtherFocusReason);
}

void frmPixtrove::backToGrid() {
  const GraphicSurface& shown = program_.viewer.CurrentGraphic;
  if (!shown.Exists) return;
  const int group = tree_model_->ParentOfNode(shown.NodeIndex);
  if (tree_model_->GraphicNodesUnder(group).empty()) return;
  const int node = shown.NodeIndex;
  ShowGridOf(group, node);
  SelectNodeQuietly(node);
  grid_->List()->setFocus(Qt::OtherFocusReason);
}

void frmPixtrove::MirrorGridCommands() {
  const bool grid = area_->GridShown();
  const std::vector<int32_t> selected = grid ? grid_->SelectedNodes() : std::vector<int32_t>{};
  const auto sprites = std::count_if(selected.begin(), selected.end(),
                                     [this](int32_t node) { return SpriteOfNode(program_.game, node).has_value(); });
  menus_->MirrorSelection(selected.size(), static_cast<size_t>(sprites));
  // Copy takes the grid's current cell while the grid is up.
  if (grid && grid_->CurrentNode() != 0) menus_->mnuEditCopy->setEnabled(true);
}

}  // namespace pixtrove::ui
