/*
 * Fills the request's sprite labels with the image-label text of every readable language, then
 * builds the archive from the scanned game's data.
 */
#include "core/app/pack_command.h"

#include "core/app/program.h"
#include "core/app/read_language.h"

namespace pixtrove {

PackOutcome PackArchiveCommand(const Program& program, PackRequest request, SaveAllObserver& observer) {
  request.SpriteLabels = TextInEveryLanguage(program, kSlotImageLabel);
  const GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
  return PackArchive(source, request, observer);
}

}  // namespace pixtrove
