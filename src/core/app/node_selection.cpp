/*
 * Handles the selection of a graphic-tree node and the status shown with it. NodeClick clears the
 * surface and the status for nodes before kFirstGraphicNode. For later nodes, SetGraphicStatus
 * first fills the viewer's status from GraphicStatusOf, then ShowGraphic renders and shows the
 * picture, and only then does DisplayGraphic draw it. Because the status is set before rendering,
 * a failed render leaves the new node's status beside the picture already on show. GraphicStatusOf
 * picks the table by graphic kind and bounds-checks every index through Entry.
 */
#include "core/app/node_selection.h"

#include <new>
#include <string>
#include <utility>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/base/text.h"
#include "core/imaging/display.h"
#include "core/imaging/surface.h"
#include "core/scan/game_data.h"

namespace pixtrove {

namespace {

// "GUIMAIN.RX" shows as "Guimain.rx": lower case with a capital first letter.
std::string SourceName(const std::string& file_name) {
  // Both '/' and '\\' count as separators, so paths of either style are cut to their last part.
  const size_t slash = file_name.find_last_of("/\\");
  std::string name = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
  for (char& c : name) c = AsciiLower(c);
  // An empty name, as given when the source file is not found, stays empty.
  if (!name.empty()) name[0] = AsciiUpper(name[0]);
  return name;
}

// Returns null for a negative or too-large index, so a bad index in the scan data becomes nullopt
// instead of an out-of-range access.
template <typename Table>
const auto* Entry(const Table& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void ClearGraphicStatus(Viewer& viewer, Host& host) {
  viewer.Status = {};
  viewer.Commands.SavedMark = false;
  host.CommandStatesChanged();
}

void NodeClick(const GraphicView& view, int32_t node_index) {
  // These nodes carry no graphic: the surface is freed, the status is cleared and the view is
  // redrawn empty.
  if (node_index < kFirstGraphicNode) {
    FreeSurface(view.viewer);
    ClearGraphicStatus(view.viewer, view.host);
    view.host.DrawGraphic(true);
    return;
  }
  const auto key = SetGraphicStatus(view, node_index);
  // DisplayGraphic runs only when the node had a key and its render succeeded.
  if (key && ShowGraphic(view, *key, node_index)) DisplayGraphic(view.viewer, view.host, true);
}

std::optional<KeyAndStatus> GraphicStatusOf(const GameData& game, int32_t node_index) {
  const auto key = GraphicKeyOfNode(game.Tree, node_index);
  if (!key) return std::nullopt;

  int32_t file_index = 0;
  std::string width, height, offset;
  switch (key->Kind) {
    case GraphicKind::Palette: {
      const auto* entry = Entry(game.Palettes, key->Index);
      if (!entry) return std::nullopt;
      file_index = entry->FileIndex;
      width = height = "328";
      break;
    }
    case GraphicKind::Font: {
      const auto* entry = Entry(game.Fonts, key->Index);
      if (!entry) return std::nullopt;
      file_index = entry->FileIndex;
      width = std::to_string(entry->MaxWidth);
      height = std::to_string(entry->MaxHeight);
      break;
    }
    case GraphicKind::Texture: {
      const auto* entry = Entry(game.Textures, key->Index);
      if (!entry) return std::nullopt;
      file_index = entry->FileIndex;
      width = std::to_string(entry->Width);
      height = std::to_string(entry->Height);
      break;
    }
    default: {
      const auto* entry = Entry(game.Sprites, key->Index);
      if (!entry) return std::nullopt;
      file_index = entry->FileIndex;
      width = std::to_string(entry->Width);
      height = std::to_string(entry->Height);
      // Only sprites get an offset, written as their two extra values joined by ", ", for example
      // "3, -4".
      offset = std::to_string(entry->Extra1) + ", " + std::to_string(entry->Extra2);
      break;
    }
  }
  // A file index outside GameFiles gives an empty source name, not a failure.
  const auto* file = Entry(game.GameFiles, file_index);
  return KeyAndStatus{*key, GraphicStatus{SourceName(file ? file->FileName : std::string()), width, height, offset}};
}

std::optional<NodeKey> SetGraphicStatus(const GraphicView& view, int32_t node_index) {
  auto found = GraphicStatusOf(view.game, node_index);
  if (!found) return std::nullopt;
  view.viewer.Status = std::move(found->Status);
  // The saved mark is cleared for every newly selected graphic, and the host is told so that its
  // commands update.
  view.viewer.Commands.SavedMark = false;
  view.host.CommandStatesChanged();
  return found->Key;
}

std::optional<Picture> RenderForView(const GraphicView& view, NodeKey key) {
  const GameSource source{view.game, view.catalog, view.GamePath, view.GameVersion};
  try {
    RenderOptions options;
    // The viewer's current palette setting is passed to the render as its brightness.
    options.Brightness = view.viewer.CurrentPalette;
    return RenderGraphic(source, key, options);
  } catch (const ProgramError& error) {
    // Typically a file that has gone since the scan: the user is told.
    ReportError(view.host, view.texts, error, RenderCodeSource(key.Kind));
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported under the same source name as other render errors.
    ReportError(view.host, view.texts, MakeError(kErrOutOfMemory), RenderCodeSource(key.Kind));
  }
  return std::nullopt;
}

bool ShowGraphic(const GraphicView& view, NodeKey key, int32_t node_index) {
  // A graphic that cannot be made leaves the graphic on show as it was.
  std::optional<Picture> picture = RenderForView(view, key);
  // A failed render has already been reported inside RenderForView, so nothing more is done here.
  if (!picture) return false;
  ShowPicture(view.viewer, view.host, std::move(*picture), key.Index, node_index);
  return true;
}

}  // namespace pixtrove
