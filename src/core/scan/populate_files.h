#pragma once

namespace pixtrove {

struct Program;

// Lists the graphic files of the game folder kind by kind, takes them into
// GameFiles and gives each its slot: the known slot for a file of the
// catalog, the next free slot above the known ones for any other. Sets the
// categories' LastSlot and the palette row's KnownCount. A folder that cannot
// be read is reported and cancels the scan.
void PopulateFiles(Program& program);

}  // namespace pixtrove
