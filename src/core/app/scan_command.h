#pragma once
// The scan as the program runs it: the game folder read into the program's
// tables and tree, then the in-memory settings loaded for the new tree.

#include <string>

#include "core/base/problems.h"

namespace pixtrove {

struct Program;
class Host;
class SettingsStore;

// The game folder the next scan reads (ending with '/') and its edition,
// with the game's own sprite archives; what a scan loaded before is over.
void ChooseGame(Program& program, const std::string& path, const std::string& version);

// Stores a game folder and its edition in the settings, as the folder to
// start from next time.
void RememberGame(SettingsStore& settings, const std::string& path, const std::string& version);

// Runs every step (with the program's OpenedArchive, when there is one, in
// place of the game's sprite archives), yielding to host, and returns the
// problems met for the front end to show. Leaves CancelRequested true when
// the scan was cancelled or a preparing step failed; an error of its own is recorded as "ScanGame"
// and ends the scan with whatever was built. A scan that went through with
// its brightness palettes is loaded (ScanLoaded).
Problems ScanGame(Program& program, Host& host);
// The same through the program's host, which then shows the problems.
void ScanGame(Program& program);

// After the scan: true when palettes 0 to 5 all loaded (the program refuses
// a scan without them).
bool BrightnessPalettesLoaded(const Program& program);

}  // namespace pixtrove
