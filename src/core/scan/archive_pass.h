#pragma once
// The archive pass of a scan: every linked resource archive checked and its
// sprites registered from their headers alone; and a sprite's pixels read
// from its archive when it is shown.

#include <cstdint>
#include <string>

#include "core/scan/scan_context.h"

namespace pixtrove {

class KeptArchive;
struct Catalog;
struct GameData;
struct Viewer;

void ReadArchives(GameData& game, const Catalog& catalog, const std::string& game_path, const std::string& version,
                  ScanContext& scan);
void CheckImageFile(GameData& game, const Catalog& catalog, const std::string& game_path,
                    const std::string& version, ScanContext& scan, int32_t index);

// Makes sprite the graphic on show; an error (an archive gone since the
// scan) is reported and leaves the graphic on show as it was. The archive is
// opened for the sprite and closed after it, or, given kept, taken from
// there (a save-all run's archive, kept open between its sprites).
bool ShowImage(Viewer& viewer, Host& host, const LangTexts& texts, const GameData& game, const Catalog& catalog,
               const std::string& game_path, int32_t sprite, int32_t node_index, KeptArchive* kept = nullptr);

}  // namespace pixtrove
