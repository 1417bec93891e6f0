/*
 * Adapts the export's save operations to the Program. Each builds a SaveContext from the program's
 * state, runs the export with a fresh Problems, then mirrors command states through the host and
 * shows what went wrong. A run returns true only when it reached RunEnd::kDone.
 */
#include "core/app/save_commands.h"

#include <memory>

#include "core/app/program.h"
#include "core/base/messages.h"
#include "core/base/problems.h"
#include "core/export/bmp_writer.h"
#include "core/export/palette_export.h"
#include "core/export/save_graphic.h"
#include "core/export/zip_readme.h"

namespace pixtrove {

SaveContext SavingContext(Program& program) {
  // Built afresh on each call, so it carries the save options and brightness level as they are at
  // that moment.
  return SaveContext{program.viewer,   program.LangText,   program.game,        program.catalog,
                     program.SavePath, program.ZipName,    program.FileFormat,  program.GameVersion,
                     program.GamePath, program.viewer.CurrentPalette, program.AlignSprites, {}};
}

bool SavePalette(Program& program) {
  Problems met;
  const bool saved = SavePaletteFiles(SavingContext(program), program.viewer.CurrentGraphic.NodeIndex, met);
  ShowProblems(program.host, program.LangText, met);
  return saved;
}

bool ToggleAutoSave(Program& program) {
  // Only flips the flag; the host is not told of the new command state here.
  program.viewer.AutoSave = !program.viewer.AutoSave;
  return program.viewer.AutoSave;
}

bool SaveGraphic(Program& program) {
  const GraphicSurface& graphic = program.viewer.CurrentGraphic;
  // When no graphic exists or the node on show comes before kFirstGraphicNode, nothing is saved
  // and no problems are shown.
  if (!graphic.Exists || graphic.NodeIndex < kFirstGraphicNode) return false;
  Problems met;
  const bool saved = SaveGraphic(SavingContext(program), met);
  program.host.CommandStatesChanged();  // Auto Save is off, the saved mark maybe on
  ShowProblems(program.host, program.LangText, met);
  return saved;
}

void AutoSaveGraphic(Program& program) {
  const bool was_saved = program.viewer.CurrentGraphic.Saved;
  Problems met;
  AutoSaveGraphic(SavingContext(program), met);
  // The host is called only when Auto Save changed the saved state or met a problem, so an Auto
  // Save with nothing to do leaves the window's commands alone.
  if (program.viewer.CurrentGraphic.Saved == was_saved && met.Empty()) return;
  program.host.CommandStatesChanged();
  ShowProblems(program.host, program.LangText, met);
}

std::string SaveFileName(Program& program) { return SaveFileName(SavingContext(program)); }

bool SaveBitmap(Program& program, const std::string& path) {
  // Command states are mirrored only after a successful write; a failed one returns false at once.
  if (!SaveBitmap(SavingContext(program), path)) return false;
  program.host.CommandStatesChanged();
  return true;
}

bool RunSaveAll(Program& program, SaveAllObserver& observer) {
  Problems met;
  const RunEnd end = RunSaveAll(SavingContext(program), observer, met);
  ShowProblems(program.host, program.LangText, met);
  // Any end other than RunEnd::kDone gives false, even when no problems were shown.
  return end == RunEnd::kDone;
}

bool RunSaveAll(Program& program, SaveAllObserver& observer, GraphicSink& sink) {
  Problems met;
  const RunEnd end = RunSaveAll(SavingContext(program), observer, sink, met);
  ShowProblems(program.host, program.LangText, met);
  return end == RunEnd::kDone;
}

bool RunSheetExport(Program& program, const SheetOptions& options, SaveAllObserver& observer) {
  Problems met;
  const RunEnd end = RunSheetExport(SavingContext(program), options, observer, met);
  ShowProblems(program.host, program.LangText, met);
  return end == RunEnd::kDone;
}

std::unique_ptr<ZipExport> PrepareZipExport(Program& program) {
  const SaveContext context = SavingContext(program);
  // An archive that already exists is asked about before anything is prepared; answering No
  // returns null, shows no problems and writes nothing.
  if (ArchiveStands(context) &&
      ShowMessage(program.host, ReplaceArchiveText(context), kStyleExclamationYesNo) == MessageResult::kNo) {
    return nullptr;
  }
  Problems met;
  auto zip = PrepareZipExport(context, met);
  ShowProblems(program.host, program.LangText, met);
  return zip;
}

std::string ZipArchivePath(Program& program) { return ZipArchivePath(SavingContext(program)); }

std::string ZipReadMeText(Program& program, std::string_view created) {
  return ZipReadMeText(SavingContext(program), created);
}

}  // namespace pixtrove
