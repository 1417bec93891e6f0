#pragma once
// The scan as the program runs it: the game folder read into the program's
// tables and tree, then the in-memory settings loaded for the new tree.

namespace pixtrove {

struct Program;
class Host;

// Runs every step. Leaves CancelRequested true when the scan was cancelled or
// a preparing step failed; an error of its own is reported as "ScanGame" and
// ends the scan with whatever was built.
void ScanGame(Program& program);
// The same, reaching the front end through host.
void ScanGame(Program& program, Host& host);

// After the scan: true when palettes 0 to 5 all loaded (the program refuses
// a scan without them).
bool BrightnessPalettesLoaded(const Program& program);

}  // namespace pixtrove
