#pragma once
// Selecting a node of the graphic tree: the status texts of its graphic, and
// the graphic rendered and put on show. It works on the window's thread, in
// answer to a click: a graphic that cannot be made is reported at once.

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/host.h"
#include "core/base/language.h"
#include "core/imaging/viewer.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

struct Catalog;
struct GameData;
struct Viewer;

// What selecting a graphic node works on: the loaded scan, where its files
// are, and the viewer that shows them.
struct GraphicView {
  Viewer& viewer;
  Host& host;
  const LangTexts& texts;
  const GameData& game;
  const Catalog& catalog;
  const std::string& GamePath;
  const std::string& GameVersion;
};

// Selecting node node_index (1-based): the root and category nodes clear the
// view; a graphic node sets the status texts and shows its graphic.
void NodeClick(const GraphicView& view, int32_t node_index);

struct KeyAndStatus {
  NodeKey Key;
  GraphicStatus Status;
};

// The key and status texts (source file, width, height, a sprite's offset)
// of graphic node node_index, from what the scan read, nothing rendered:
// for the status bar and the grid's tooltips. Nothing for a node that is
// no graphic node of a known kind with its table entry.
std::optional<KeyAndStatus> GraphicStatusOf(const GameData& game, int32_t node_index);

// The status texts (source file, width, height) of graphic node node_index,
// and the saved mark cleared: the first half of selecting it. Its key when
// it is a graphic node of a known kind with its table entry; nothing
// otherwise.
std::optional<NodeKey> SetGraphicStatus(const GraphicView& view, int32_t node_index);

// The picture of key in the viewer's brightness, as it would be shown;
// nothing when its render failed, and the user was told why.
std::optional<Picture> RenderForView(const GraphicView& view, NodeKey key);

// Renders the graphic of a node's key and makes it the graphic on show (not
// yet drawn): true when it was made, false when its render failed and the
// user was told.
bool ShowGraphic(const GraphicView& view, NodeKey key, int32_t node_index);

// Empties the status texts and the saved mark.
void ClearGraphicStatus(Viewer& viewer, Host& host);

}  // namespace pixtrove
