#pragma once
// The scan's reading: file discovery, the per-kind tables, every format pass
// in its fixed order and the graphic tree. Cancel is the context's flag,
// tested at fixed points, after the passes and the tree builder have yielded
// to the host.

#include <filesystem>
#include <string>

#include "core/scan/scan_context.h"

namespace pixtrove {

struct Catalog;
struct GameData;

// Runs every step over the game folder; false when the scan is to stop
// (cancelled, or a preparing step failed and set the Cancel flag). An error
// of a step without its own handler passes to the caller. An empty
// archive_file reads the game's own sprite archives; any other (an absolute
// path) is the scan's one sprite archive in their place (see PopulateFiles).
bool ReadGame(GameData& game, Catalog& catalog, const std::string& game_path, const std::string& version,
              ScanContext& scan, const std::filesystem::path& archive_file);

}  // namespace pixtrove
