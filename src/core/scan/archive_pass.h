#pragma once
// The archive pass of a scan: every linked resource archive checked and its
// sprites registered from their headers alone; and a sprite's pixels read
// from its archive when it is shown.

#include <cstdint>
#include <string>

#include "core/scan/scan_context.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

class KeptArchive;
struct Catalog;
struct GameData;
struct Viewer;

void ReadArchives(GameData& game, const Catalog& catalog, const std::string& game_path, const std::string& version,
                  ScanContext& scan);
void CheckImageFile(GameData& game, const Catalog& catalog, const std::string& game_path,
                    const std::string& version, ScanContext& scan, int32_t index);

// The picture of sprite, its pixels read from its archive (the archive may
// have gone or changed since the scan: an error then). The archive is opened
// for the sprite and closed after it, or taken from the options' kept
// archive. Nothing when the options' checkpoint stopped a huge sprite.
std::optional<Picture> RenderSprite(const GameSource& source, int32_t sprite, const RenderOptions& options);

}  // namespace pixtrove
