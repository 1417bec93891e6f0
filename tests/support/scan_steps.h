#pragma once
// The scan's steps and show routines over a test's whole program: each
// hands the step the parts of the program it works on, as the scan command
// and the selection of a node do, and shows the problems the step met
// through the program's host, as the front ends do when a scan is over.

#include "core/app/program.h"
#include "core/base/problems.h"
#include "core/scan/archive_pass.h"
#include "core/scan/font_pass.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/populate_files.h"
#include "core/scan/texture_pass.h"

namespace pixtrove {

// Runs step with a scan context over program, then shows what it met.
template <typename Step>
auto Scanning(Program& program, Step step) {
  Problems met;
  ScanContext scan = ScanContextOf(program, met);
  struct ShowAtEnd {
    Program& program;
    Problems& met;
    ~ShowAtEnd() { ShowProblems(program.host, program.LangText, met); }
  } show{program, met};
  return step(scan);
}

inline void PopulateFiles(Program& program) {
  Scanning(program, [&](ScanContext& scan) { PopulateFiles(program.game, program.catalog, program.GamePath, scan); });
}

inline bool BuildTree(Program& program) {
  return Scanning(program, [&](ScanContext& scan) { return BuildTree(program.game, program.catalog, program.GameVersion, scan); });
}

inline void PopulateTextures(Program& program) {
  Scanning(program, [&](ScanContext& scan) { PopulateTextures(program.game, program.catalog, program.GamePath, scan); });
}

inline void DecodeTextFiles(Program& program) {
  Scanning(program, [&](ScanContext& scan) { DecodeTextFiles(program.game, scan); });
}

inline void InstallTexturePalettes(Program& program) { InstallTexturePalettes(program.game, program.catalog); }

inline void ReadTexture(Program& program) {
  Scanning(program, [&](ScanContext& scan) { ReadTexture(program.game, scan); });
}

inline void ReadFonts(Program& program) {
  Scanning(program, [&](ScanContext& scan) { ReadFonts(program.game, program.catalog, program.GamePath, scan); });
}

inline void ReadFont(Program& program, int32_t index) {
  Scanning(program, [&](ScanContext& scan) { ReadFont(program.game, program.catalog, program.GamePath, scan, index); });
}

inline void ReadArchives(Program& program) {
  Scanning(program, [&](ScanContext& scan) { ReadArchives(program.game, program.catalog, program.GamePath, program.GameVersion, scan); });
}

inline void CheckImageFile(Program& program, int32_t index) {
  Scanning(program, [&](ScanContext& scan) { CheckImageFile(program.game, program.catalog, program.GamePath, program.GameVersion, scan, index); });
}

// A graphic rendered and made the graphic on show, as selecting its node
// does (a failure is reported, as there).
inline bool ShowFont(Program& program, int32_t index, int32_t node_index) {
  return ShowGraphic(ViewOf(program), NodeKey{GraphicKind::Font, index}, node_index);
}

inline bool ShowTexture(Program& program, int32_t index, int32_t node_index) {
  return ShowGraphic(ViewOf(program), NodeKey{GraphicKind::Texture, index}, node_index);
}

inline bool ShowImage(Program& program, int32_t sprite, int32_t node_index) {
  return ShowGraphic(ViewOf(program), NodeKey{GraphicKind::Image, sprite}, node_index);
}

}  // namespace pixtrove
