#pragma once
// The texture passes of a scan, over texture files and demo pictures alike:
// header checks, colour maps and bodies taken out, colour maps installed as
// palettes, bodies decoded into PixelStore; and a decoded picture shown.

#include <cstdint>
#include <string>

#include "core/scan/scan_context.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

struct Catalog;
struct GameData;
struct Viewer;

void PopulateTextures(GameData& game, const Catalog& catalog, const std::string& game_path,
                      ScanContext& scan);                               // pass 1: header checks
void DecodeTextFiles(GameData& game, ScanContext& scan);                // pass 2: colour maps and bodies
void InstallTexturePalettes(GameData& game, const Catalog& catalog);   // pass 3: colour maps into Palettes
void ReadTexture(GameData& game, ScanContext& scan);                    // pass 4: bodies into PixelStore

// The picture of texture (or demo picture) index, from its decoded pixels.
Picture RenderTexture(const GameSource& source, int32_t index, const RenderOptions& options);

}  // namespace pixtrove
