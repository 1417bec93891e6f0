#pragma once
// The save commands as the window and the command line give them: each
// hands the export the parts of the program's state it works with.

#include <memory>
#include <string>
#include <string_view>

#include "core/export/save_all.h"
#include "core/export/save_context.h"
#include "core/export/sprite_sheet.h"
#include "core/export/zip_archive.h"

namespace pixtrove {

struct Program;

// The viewer, language texts, scanned game, save options, game folder and
// brightness level of the program, as saving takes them.
SaveContext SavingContext(Program& program);

// The palette on show as the three files of paint programs, in the save
// folder; true when they were written.
bool SavePalette(Program& program);

// Auto Save on when it was off and off when it was on; its new state.
bool ToggleAutoSave(Program& program);

// The export's operations on the program's state (see save_graphic.h,
// bmp_writer.h, save_all.h, zip_archive.h and zip_readme.h), as a front end
// that waits for them gives them: the viewer's command states are mirrored
// and the problems met shown through the program's host when they are done.
// A run is true when it went through every graphic. PrepareZipExport first
// asks whether to replace an archive under the chosen name (No: nothing
// comes back, nothing is written).
bool SaveGraphic(Program& program);
void AutoSaveGraphic(Program& program);
std::string SaveFileName(Program& program);
bool SaveBitmap(Program& program, const std::string& path);
bool RunSaveAll(Program& program, SaveAllObserver& observer);
bool RunSaveAll(Program& program, SaveAllObserver& observer, GraphicSink& sink);
std::unique_ptr<ZipExport> PrepareZipExport(Program& program);
bool RunSheetExport(Program& program, const SheetOptions& options, SaveAllObserver& observer);
std::string ZipArchivePath(Program& program);
std::string ZipReadMeText(Program& program, std::string_view created);

}  // namespace pixtrove
