#pragma once
// The scan: file discovery, the per-kind tables, every format reader in its
// fixed order, the graphic tree and the in-memory settings. Cancel is the
// program's CancelRequested flag, tested at fixed points; the readers and the
// tree builder yield through the host so a window can take the click.

namespace pixtrove {

struct Program;

// Runs every step. Leaves CancelRequested true when the scan was cancelled or
// a preparing step failed; an error of its own is reported as "ScanGame" and
// ends the scan with whatever was built.
void ScanGame(Program& program);

// After the scan: true when palettes 0 to 5 all loaded (the program refuses
// a scan without them).
bool BrightnessPalettesLoaded(const Program& program);

}  // namespace pixtrove
