/*
 * Turns a tree node's text into a file name and writes a graphic's picture to a file in the save
 * folder, creating that folder on the first write that finds it missing.
 */
#include "core/export/bmp_writer.h"

#include <vector>

#include "core/base/path_text.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/safe_file_name.h"
#include "core/export/graphic_file.h"

namespace pixtrove {

std::string SaveFileTitle(const std::vector<TreeNode>& tree, int32_t node_index, GraphicFileFormat format) {
  // node_index counts from 1, so node 1 is tree[0]; an index out of range gives empty text, which
  // still goes through SafeFileName.
  const std::string text = node_index >= 1 && static_cast<size_t>(node_index) <= tree.size()
                               ? tree[static_cast<size_t>(node_index) - 1].Text
                               : "";
  // The node text comes from the language file; whatever it holds, the file
  // stays inside the save folder.
  return SafeFileName(text) + std::string(FileFormatExtension(format));
}

std::string SaveFileName(const SaveContext& context) {
  return context.SavePath +
         SaveFileTitle(context.game.Tree, context.viewer.CurrentGraphic.NodeIndex, context.FileFormat);
}

bool WriteGraphicFile(const Picture& picture, GraphicFileFormat format, const std::string& save_path,
                      const std::string& path, const Checkpoint& checkpoint) {
  // The file's bytes are prepared once, so the retry after creating the folder writes the same
  // content without building it again.
  const GraphicFileContent content(picture, format);
  return InSaveFolder(save_path,
                      [&] { return WriteFileAtomically(PathFromText(path), content.Pieces(), Durability::kFast, checkpoint); });
}

bool SaveBitmap(const SaveContext& context, const std::string& path) {
  if (!WriteGraphicFile(context.viewer.CurrentGraphic.Graphic, context.FileFormat, context.SavePath, path)) {
    return false;
  }
  // Reached only after a completed write; a thrown error leaves the saved mark as it was.
  context.viewer.Commands.SavedMark = true;
  return true;
}

}  // namespace pixtrove
