// `frmPixtrove`'s animation commands: View > Play, Back and Forth, Frame
// Rate and File > Save Animation over the sprites selected in the grid.

#include "ui/viewer/frm_pixtrove.h"

namespace pixtrove::ui {

void frmPixtrove::startOrStopPlaying() {}
void frmPixtrove::toggleBackAndForth() {}
void frmPixtrove::chooseFrameRate() {}
void frmPixtrove::saveAnimation() {}

}  // namespace pixtrove::ui
