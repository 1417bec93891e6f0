#pragma once
// Build Archive: a new sprite archive from an archive of the scanned game
// and a folder of pictures (see export/archive_pack.h), the pictures found
// under the names an export gives them in any of the program's languages.

#include "core/export/archive_pack.h"

namespace pixtrove {

struct Program;

// request's SpriteLabels are filled here.
PackOutcome PackArchiveCommand(const Program& program, PackRequest request, SaveAllObserver& observer);

}  // namespace pixtrove
