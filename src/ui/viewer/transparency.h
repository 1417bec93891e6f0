#pragma once
// How the background of fonts and sprites (index 0) shows on screen: over
// light and darker grey squares, as paint programs show transparency, or
// over the colour the user chose. The picture box and the thumbnail grid
// draw it alike.

#include <QBrush>
#include <QColor>
#include <optional>

#include "core/imaging/viewer.h"

namespace pixtrove::ui {

// The colour the viewer shows transparency over; none for the checkerboard.
std::optional<QColor> BackgroundColourOf(const Viewer& viewer);

// What to fill behind a transparent picture with: the colour, or the
// checkerboard, whose squares keep their size on screen.
QBrush TransparencyBrush(const std::optional<QColor>& background);

}  // namespace pixtrove::ui
