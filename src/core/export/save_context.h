#pragma once
// What saving graphics works with: the parts of the program's state that
// Save Graphic, Auto Save, Save All and the ZIP export read and change. The
// program above hands them down; nothing here knows the program's whole
// state.

#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/export/graphic_file.h"
#include "core/scan/render_graphic.h"
#include "core/imaging/viewer.h"
#include "core/scan/game_data.h"

namespace pixtrove {

struct SaveContext {
  Viewer& viewer;                     // the graphic on show and its saved mark
  const LangTexts& texts;
  const GameData& game;               // the graphics, and the node texts that name the files
  const Catalog& catalog;
  std::string SavePath;               // the save folder, ending with '/'
  std::string ZipName;
  GraphicFileFormat FileFormat = GraphicFileFormat::kBmp;
  std::string GameVersion;            // where the graphics come from, for
  std::string GamePath;               // a ZIP archive's read-me
  uint8_t Brightness = kStartBrightness;  // the level of a run's graphics without a palette of their own
  // Save All: every sprite on its archive's canvas, around the common anchor.
  bool AlignSprites = false;
  // Save Selected: only these graphic nodes, in tree order; empty, every
  // graphic of the tree.
  std::vector<int32_t> Selection;
};

}  // namespace pixtrove
