#pragma once
// Is a folder a game folder, and which edition is installed there? These are
// answers only: whoever asks decides what to keep.

#include <optional>
#include <string>

namespace pixtrove {

struct Catalog;

// A folder accepted as the game folder, and the edition installed there.
struct GameFolderChoice {
  std::string Path;     // ends with '/'
  std::string Version;  // "TSK", "TPR" or "Unknown"
};

// What keeps folder from being a game folder, as a path relative to it
// ("Data/Gfx/Fonts", "Data/Gfx/Pal3.bbm"); "" when nothing is missing.
std::string MissingGamePart(const Catalog& catalog, const std::string& folder);

// The edition installed in folder (with or without its closing '/'), "TSK", "TPR" or "Unknown", when it holds
// the graphics folders and the required palettes; nothing otherwise.
std::optional<std::string> CheckPath(const Catalog& catalog, const std::string& folder);

// The folder a user picked, accepted as the game folder: CheckPath on it, and
// when that fails, on the folder cut before each "/Data/" in it (any letter
// case), from the last occurrence to the first, so that picking a folder
// inside the game's data tree still finds the game. Nothing when no folder
// was accepted.
std::optional<GameFolderChoice> AcceptGameFolder(const Catalog& catalog, const std::string& folder);

}  // namespace pixtrove
