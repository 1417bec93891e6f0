#pragma once
// Packing: a new sprite archive built from an archive of the scanned game
// and a folder of pictures, edited or not, as an export left them. Each
// entry's picture is found under the name the export gave it (BMP or PNG,
// in any language's label) or through the folder's graphics.json; its
// pixels replace the sprite's, mapped to the sprite's palette where the
// picture's colours are not that palette's own. Entries without a picture
// are copied as they are, so packing unchanged pictures gives the archive
// back byte for byte. Offsets come from graphics.json when the folder has
// one, else they stay.
//
// The game's own files are never changed: the new archive is written
// beside its target and renamed into place when complete (the target holds
// its old file or the whole new one at every moment); it never replaces
// the archive it is built from, whatever path leads there, and goes into
// a file of the game folder only when asked, the replaced file kept as
// "<name>.bak".
// The run is all or nothing: one bad picture and nothing is written,
// unless bad pictures are to be passed over.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/export/save_all.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

struct EntryRange {
  int32_t First = 0;
  int32_t Last = 0;  // inclusive
};

struct PackRequest {
  int16_t Archive = 0;  // the game file index of the archive read
  std::filesystem::path Pictures;
  std::filesystem::path Target;  // the new archive
  // The sprites' tree label of every language ("Image", "Bild" ...): the
  // first word of the names an export gives sprite files.
  std::vector<std::string> SpriteLabels;
  std::vector<EntryRange> Drops;  // entries marked absent
  bool Exact = false;    // a picture whose colours are not all the palette's is bad
  bool SkipBad = false;  // a bad picture is passed over (its sprite kept) instead of stopping the run
  bool IntoGame = false;
  // The folder Pixtrove saves into, which may lie inside the game folder
  // (its "Graphics"): its files are Pixtrove's own, replaced as Save All
  // replaces them. Empty: none is exempt.
  std::filesystem::path SaveFolder;
  // Everything found, read and mapped, and nothing written: what a run
  // would change, to be shown before it writes.
  bool DryRun = false;
  // The level whose colours a picture of a sprite without a palette of its
  // own is mapped to, when its palette is none of the six levels'.
  uint8_t Brightness = kStartBrightness;
};

enum class PackFault {
  kBadPicture,  // a picture that cannot be taken: passed over when bad ones are to be
  kInsideGame,  // the new archive would replace a file of the game folder, which was not asked for
  kOther,       // anything else that stops the run
};

// "<file>: <reason>"
struct PackProblem {
  std::string File;
  std::string Reason;
  PackFault Fault = PackFault::kOther;
};

// A picture that went through the colour mapping.
struct PictureMapping {
  std::string File;
  int32_t Number = 0;
  uint64_t ChangedPixels = 0;
  int32_t LargestDistance = 0;  // squared, in red, green and blue
};

struct PackOutcome {
  // Every picture was taken (or, passing over bad ones, every good one):
  // the archive is written, or, in a dry run, could be.
  bool Ready = false;
  bool Written = false;
  // Why nothing was written, or the bad pictures passed over.
  std::vector<PackProblem> Problems;
  std::vector<PictureMapping> Mapped;  // in entry order
  int32_t Replaced = 0;        // sprites whose pixels or size changed
  int32_t Added = 0;           // absent entries that got a sprite
  int32_t Dropped = 0;         // sprites marked absent
  int32_t OffsetsChanged = 0;  // sprites whose drawing offset alone changed
  bool Cancelled = false;      // the user stopped it; nothing was written
  std::filesystem::path Backup;  // the copy of the file the target replaced, when in the game folder
  bool BackupFromBefore = false;  // that copy stood there already and was kept: it holds the older file
};

// Each entry's progress goes to observer, which is asked about Cancel after
// every entry; a Cancel before the writing leaves everything as it was.
PackOutcome PackArchive(const GameSource& source, const PackRequest& request, SaveAllObserver& observer);

}  // namespace pixtrove
