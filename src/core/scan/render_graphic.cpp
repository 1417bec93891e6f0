/*
 * Sends a node key to the renderer of its kind. A palette is drawn here from its slot as a sheet,
 * fonts and textures go to their passes, and any other kind is rendered as a sprite.
 * RenderCodeSource names the procedure that a failed render of each kind reports under.
 */
#include "core/scan/render_graphic.h"

#include "core/base/errors.h"
#include "core/imaging/palette_sheet.h"
#include "core/scan/archive_pass.h"
#include "core/scan/font_pass.h"
#include "core/scan/game_data.h"
#include "core/scan/texture_pass.h"

namespace pixtrove {

std::optional<Picture> RenderGraphic(const GameSource& source, NodeKey key, const RenderOptions& options) {
  switch (key.Kind) {
    case GraphicKind::Palette: {
      const auto& palettes = source.game.Palettes;
      // The index is checked here because the palette table is read directly, not through a
      // renderer that checks it.
      if (key.Index < 0 || static_cast<size_t>(key.Index) >= palettes.size()) {
        throw MakeError(kErrSubscript, "palette " + std::to_string(key.Index));
      }
      return RenderPaletteSheet(palettes[static_cast<size_t>(key.Index)]);
    }
    case GraphicKind::Font: return RenderFont(source, key.Index, options);
    case GraphicKind::Texture: return RenderTexture(source, key.Index, options);
    default: return RenderSprite(source, key.Index, options);
  }
}

std::string_view RenderCodeSource(GraphicKind kind) {
  switch (kind) {
    case GraphicKind::Texture: return "modTextures_ShowTexture";
    case GraphicKind::Image: return "modImages_ShowImage";
    // Palettes and fonts report their failures nowhere of their own: the
    // selection of their node does.
    default: return "frmPixtrove_tvwGraphs_NodeClick";
  }
}

}  // namespace pixtrove
