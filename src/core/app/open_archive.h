#pragma once
// Open Archive: the game in use scanned again with one sprite archive of the
// user's in place of the game's own, so that an edited or newly built .rx
// file can be checked with the game's palettes before it goes into the game.
// The file may lie anywhere under any name; its sprites get the palettes the
// game gives an archive of that name.

#include <filesystem>

namespace pixtrove {

struct Program;

// Makes archive the sprite archive of the next scans of the game in use
// (until another game is chosen) and returns true; what a scan loaded before
// is over, as after ChooseGame. A file that cannot be opened for reading (a
// missing file, a folder, one without permission) is refused: its error is
// shown through the program's host as "modImages_OpenArchive" and nothing of
// the program changes, a loaded scan included.
bool ChooseArchive(Program& program, const std::filesystem::path& archive);

// ChooseArchive, then the scan as ScanGame(Program&) runs it and shows its
// problems; false when the file was refused and nothing was scanned.
bool OpenArchive(Program& program, const std::filesystem::path& archive);

}  // namespace pixtrove
