#pragma once
// One entry function per hostile-input target: each takes arbitrary bytes,
// puts them where the game (or the program's own folder) keeps that kind of
// file, and runs the program's real code over it: the scan and the selection
// of every tree node for game files, the language and settings readers for
// the program's own files. The fuzzers and the regression replay test call
// the very same functions.
//
// Each returns how much of its input the program took in (graphics shown,
// texts read, keys written), so a test can tell that its seeds reach the
// readers at all. It returns normally whatever the bytes hold; a broken rule
// of the program (a surface whose size does not match its header, a sprite
// registered outside its file, a settings write that loses another key) is
// printed and aborts, so that the fuzzer records the input.

#include <cstdint>
#include <span>
#include <string_view>

namespace pixtrove::fuzz {

using Input = std::span<const uint8_t>;

// The input as "pal0.bbm", read as a palette and shown as a swatch sheet.
int RunPaletteInput(Input bytes);
// The input as palette bytes straight to the colour map reader: no game
// folder, no scan, no sheet.
int RunPaletteReaderInput(Input bytes);
// The input as both "text0.dat" (a scrambled texture file) and "Demo.lbm" (a
// plain demo picture, which the palette pattern also finds): all four
// texture passes, the palettes they install, and every picture shown.
int RunTextureInput(Input bytes);
// The input as a picture's bytes, in the scrambled and the plain form,
// straight to the picture readers: header, colour map, body decoded, shown.
int RunTextureReaderInput(Input bytes);
// The input as "guimain.rx" of a "TPR" game: registration and every sprite shown.
int RunArchiveInput(Input bytes);
// The input as an archive's bytes straight to the sprite header readers, and
// every sprite shown with the palette of its place in "guimain.rx" of "TPR".
int RunArchiveReaderInput(Input bytes);
// The input as "maina.fnt" of a "TPR" game: measured in either layout and shown.
int RunFontInput(Input bytes);
// The input as a font's bytes straight to the font reader: measured, its
// sheet read and shown.
int RunFontReaderInput(Input bytes);
// The input as a user's picture (BMP or PNG) straight to the picture
// reader, and what it reads mapped to a palette as packing maps it.
int RunPictureInput(Input bytes);
// The input as the English and the Polish language file, each read in turn
// and its texts used in the error report and the memory status box.
int RunLanguageInput(Input bytes);
// The input as the settings file: every key read, the in-memory settings
// loaded, one key written and every key read back.
int RunSettingsInput(Input bytes);

struct FuzzTarget {
  std::string_view Name;    // the folder name of its regressions
  std::string_view Corpus;  // the folder name of its seeds; a reader shares its scan's
  int (*Run)(Input bytes);
};

// Every target, in a fixed order.
std::span<const FuzzTarget> FuzzTargets();

// The target of that name; aborts when there is none (a build mistake).
const FuzzTarget& FindFuzzTarget(std::string_view name);

}  // namespace pixtrove::fuzz
