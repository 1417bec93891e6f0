#include "core/app/save_commands.h"

#include <memory>

#include "core/app/program.h"
#include "core/export/bmp_writer.h"
#include "core/export/save_graphic.h"
#include "core/export/zip_readme.h"

namespace pixtrove {

SaveContext SavingContext(Program& program) { return SavingContext(program, program.host); }

SaveContext SavingContext(Program& program, Host& host) {
  return SaveContext{program.viewer,      host,               program.LangText,
                     program.game,        program.catalog,    program.SavePath,
                     program.ZipName,     program.FileFormat, program.GameVersion,
                     program.GamePath,    program.viewer.CurrentPalette};
}

bool SaveGraphic(Program& program) { return SaveGraphic(SavingContext(program)); }

void AutoSaveGraphic(Program& program) { AutoSaveGraphic(SavingContext(program)); }

std::string SaveFileName(Program& program) { return SaveFileName(SavingContext(program)); }

bool SaveBitmap(Program& program, const std::string& path) { return SaveBitmap(SavingContext(program), path); }

bool RunSaveAll(Program& program, SaveAllObserver& observer) { return RunSaveAll(SavingContext(program), observer); }

bool RunSaveAll(Program& program, SaveAllObserver& observer, GraphicSink& sink) {
  return RunSaveAll(SavingContext(program), observer, sink);
}

std::unique_ptr<ZipExport> PrepareZipExport(Program& program) { return PrepareZipExport(SavingContext(program)); }

std::string ZipArchivePath(Program& program) { return ZipArchivePath(SavingContext(program)); }

std::string ZipReadMeText(Program& program, std::string_view created) {
  return ZipReadMeText(SavingContext(program), created);
}

}  // namespace pixtrove
