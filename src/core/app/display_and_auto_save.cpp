#include "core/app/display_and_auto_save.h"

#include "core/app/program.h"
#include "core/app/save_commands.h"
#include "core/imaging/display.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

void DisplayAndAutoSave(Program& program, bool reset_scroll_bars) {
  DisplayGraphic(program.viewer, program.host, reset_scroll_bars);
  AutoSaveGraphic(program);
}

void SelectNode(Program& program, int32_t node_index) {
  NodeClick(ViewOf(program), node_index);
  // Only the graphic the node showed: when its show failed, the graphic
  // left on show was not drawn again.
  if (program.viewer.CurrentGraphic.NodeIndex == node_index) AutoSaveGraphic(program);
}

}  // namespace pixtrove
