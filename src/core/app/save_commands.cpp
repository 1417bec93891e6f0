#include "core/app/save_commands.h"

#include <memory>

#include "core/app/program.h"
#include "core/export/bmp_writer.h"
#include "core/export/save_graphic.h"
#include "core/export/zip_readme.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/kept_archive.h"

namespace pixtrove {

SaveContext SavingContext(Program& program) {
  return SaveContext{program.viewer,  program.host,     program.LangText,    program.game.Tree, program.SavePath,
                     program.ZipName, program.FileFormat, program.GameVersion, program.GamePath};
}

ShowNode ShowNodeForSaving(Program& program) {
  // The run's archive lives as long as the run's copy of this function.
  auto archive = std::make_shared<KeptArchive>();
  return [&program, archive](int32_t node) {
    GraphicView view = ViewOf(program);
    view.Archive = archive.get();
    const auto key = SetGraphicStatus(view, node);
    return key && ShowGraphic(view, *key, node);
  };
}

bool SaveGraphic(Program& program) { return SaveGraphic(SavingContext(program)); }

void AutoSaveGraphic(Program& program) { AutoSaveGraphic(SavingContext(program)); }

std::string SaveFileName(Program& program) { return SaveFileName(SavingContext(program)); }

bool SaveBitmap(Program& program, const std::string& path) { return SaveBitmap(SavingContext(program), path); }

bool RunSaveAll(Program& program, SaveAllObserver& observer) {
  return RunSaveAll(SavingContext(program), ShowNodeForSaving(program), observer);
}

bool RunSaveAll(Program& program, SaveAllObserver& observer, GraphicSink& sink) {
  return RunSaveAll(SavingContext(program), ShowNodeForSaving(program), observer, sink);
}

std::unique_ptr<ZipExport> PrepareZipExport(Program& program) { return PrepareZipExport(SavingContext(program)); }

std::string ZipArchivePath(Program& program) { return ZipArchivePath(SavingContext(program)); }

std::string ZipReadMeText(Program& program, std::string_view created) {
  return ZipReadMeText(SavingContext(program), created);
}

}  // namespace pixtrove
