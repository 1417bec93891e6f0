#pragma once
// Is a folder a game folder, and which edition is installed there?

#include <string>

namespace pixtrove {

struct Program;

// What keeps folder from being a game folder, as a path relative to it
// ("Data/Gfx/Fonts", "Data/Gfx/Pal3.bbm"); "" when nothing is missing.
std::string MissingGamePart(const Program& program, const std::string& folder);

// Checks program.GamePath (which gets a trailing '/') and sets GameVersion to
// "TSK", "TPR" or "Unknown" when the folder holds the graphics folders and the
// required palettes; "" and false otherwise.
bool CheckPath(Program& program);

// The folder a user picked, accepted as the game folder: CheckPath on it, and
// when that fails, on the folder cut before each "/Data/" in it (any letter
// case), from the last occurrence to the first, so that picking a folder
// inside the game's data tree still finds the game. GamePath and GameVersion
// hold the accepted folder, or "" both when none was accepted.
bool AcceptGameFolder(Program& program, const std::string& folder);

}  // namespace pixtrove
