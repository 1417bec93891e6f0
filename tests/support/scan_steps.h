#pragma once
// The scan's steps and show routines over a test's whole program: each
// hands the step the parts of the program it works on, as the scan command
// and the selection of a node do.

#include "core/app/program.h"
#include "core/scan/archive_pass.h"
#include "core/scan/font_pass.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/populate_files.h"
#include "core/scan/texture_pass.h"

namespace pixtrove {

inline void PopulateFiles(Program& program) {
  ScanContext scan = ScanContextOf(program);
  PopulateFiles(program.game, program.catalog, program.GamePath, scan);
}

inline bool BuildTree(Program& program) {
  ScanContext scan = ScanContextOf(program);
  return BuildTree(program.game, program.catalog, program.GameVersion, scan);
}

inline void PopulateTextures(Program& program) {
  ScanContext scan = ScanContextOf(program);
  PopulateTextures(program.game, program.catalog, program.GamePath, scan);
}

inline void DecodeTextFiles(Program& program) {
  ScanContext scan = ScanContextOf(program);
  DecodeTextFiles(program.game, scan);
}

inline void InstallTexturePalettes(Program& program) { InstallTexturePalettes(program.game, program.catalog); }

inline void ReadTexture(Program& program) {
  ScanContext scan = ScanContextOf(program);
  ReadTexture(program.game, scan);
}

inline void ReadFonts(Program& program) {
  ScanContext scan = ScanContextOf(program);
  ReadFonts(program.game, program.catalog, program.GamePath, scan);
}

inline void ReadFont(Program& program, int32_t index) {
  ScanContext scan = ScanContextOf(program);
  ReadFont(program.game, program.catalog, program.GamePath, scan, index);
}

inline void ReadArchives(Program& program) {
  ScanContext scan = ScanContextOf(program);
  ReadArchives(program.game, program.catalog, program.GamePath, program.GameVersion, scan);
}

inline void CheckImageFile(Program& program, int32_t index) {
  ScanContext scan = ScanContextOf(program);
  CheckImageFile(program.game, program.catalog, program.GamePath, program.GameVersion, scan, index);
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
