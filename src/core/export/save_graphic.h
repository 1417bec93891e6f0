#pragma once
// Save Graphic: the graphic on show written by hand. Saving by hand turns
// Auto Save off, so that the user is not left wondering which of the two
// wrote a file. And Auto Save itself.

#include "core/base/problems.h"
#include "core/export/save_context.h"

namespace pixtrove {

// Clears Auto Save, writes the graphic on show with SaveBitmap to
// SaveFileName and marks it saved. With no graphic on show (before the first
// selection, or after a category node) nothing happens at all. A failed write
// is recorded in met as the error report of "modGraphics_SaveBitmap" and
// leaves the graphic unsaved. Returns true when the file was written. The
// caller mirrors the viewer's command states afterwards.
bool SaveGraphic(const SaveContext& context, Problems& met);

// Auto Save, after the graphic on show has been drawn: with the option on, a
// graphic that exists and is not saved yet is written and marked saved, so
// that redrawing it (zoom, scrolling, Dim) does not write it again. A failed
// write is recorded and turns Auto Save off: reporting the same failure at
// every redraw would bury the user in boxes.
void AutoSaveGraphic(const SaveContext& context, Problems& met);

}  // namespace pixtrove
