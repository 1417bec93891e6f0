/*
 * Save Palette writes one palette node's colours as GIMP, JASC and Adobe palette files named after
 * the node.
 */
#include "core/export/palette_export.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/base/path_text.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/safe_file_name.h"
#include "core/export/bmp_writer.h"
#include "core/formats/palette_formats.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

// The node must carry a palette key whose index is inside the palette table and whose palette is
// loaded; otherwise false, with nothing recorded in met.
bool SavePaletteFiles(const SaveContext& context, int32_t node_index, Problems& met) {
  const std::optional<NodeKey> key = GraphicKeyOfNode(context.game.Tree, node_index);
  if (!key || key->Kind != GraphicKind::Palette || key->Index < 0 ||
      static_cast<size_t>(key->Index) >= context.game.Palettes.size()) {
    return false;
  }
  const PaletteSlot& palette = context.game.Palettes[static_cast<size_t>(key->Index)];
  if (!palette.Loaded) return false;

  // The tree is indexed from 1, so node 1 is Tree[0].
  const TreeNode& node = context.game.Tree[static_cast<size_t>(node_index) - 1];
  const std::string base = context.SavePath + SafeFileName(node.Text);
  const std::vector<uint8_t> table = AdobeColourTable(palette.Colours);
  const std::string files[][2] = {
      {base + ".gpl", GimpPaletteText(palette.Colours, node.Text)},
      {base + ".pal", JascPaletteText(palette.Colours)},
      {base + ".act", std::string(table.begin(), table.end())},
  };
  // Files are written in the order listed; the first failure stops the loop, and the files already
  // written stay.
  try {
    for (const auto& [path, content] : files) {
      InSaveFolder(context.SavePath, [&] { WriteFileAtomically(PathFromText(path), std::string_view(content)); });
    }
  } catch (const ProgramError& error) {
    met.Report(error, kSavePaletteCodeSource);
    return false;
  }
  return true;
}

}  // namespace pixtrove
