#include "core/export/bmp_writer.h"

#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/safe_file_name.h"
#include "core/export/graphic_file.h"

namespace pixtrove {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kColourTableSize = 1024;

uint32_t DataOffset(const GraphicSurface& surface) {
  return kFileHeaderSize + kInfoHeaderSize + (surface.BitDepth == 8 ? kColourTableSize : 0);
}

uint32_t ImageSize(const GraphicSurface& surface) {
  return static_cast<uint32_t>(static_cast<int64_t>(surface.Height) * surface.Stride);
}

}  // namespace

uint32_t BitmapFileSize(const GraphicSurface& surface) { return DataOffset(surface) + ImageSize(surface); }

BitmapFileHeader MakeBitmapFileHeader(const GraphicSurface& surface) {
  const uint32_t file_size = BitmapFileSize(surface);
  const uint32_t offset = DataOffset(surface);
  return {'B', 'M',
          static_cast<uint8_t>(file_size), static_cast<uint8_t>(file_size >> 8),
          static_cast<uint8_t>(file_size >> 16), static_cast<uint8_t>(file_size >> 24),
          0, 0, 0, 0,
          static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8),
          static_cast<uint8_t>(offset >> 16), static_cast<uint8_t>(offset >> 24)};
}

BitmapPieces BitmapFilePieces(const GraphicSurface& surface, const BitmapFileHeader& file_header) {
  BitmapPieces pieces = {std::span<const uint8_t>(file_header), std::span<const uint8_t>(surface.Header),
                         std::span<const uint8_t>(), std::span<const uint8_t>(surface.Bits)};
  if (surface.BitDepth == 8) pieces[2] = surface.ColourTable;
  return pieces;
}

std::string SaveFileTitle(const std::vector<TreeNode>& tree, int32_t node_index, GraphicFileFormat format) {
  const std::string text = node_index >= 1 && static_cast<size_t>(node_index) <= tree.size()
                               ? tree[static_cast<size_t>(node_index) - 1].Text
                               : "";
  // The node text comes from the language file; whatever it holds, the file
  // stays inside the save folder.
  return SafeFileName(text) + std::string(FileFormatExtension(format));
}

std::string SaveFileName(const SaveContext& context) {
  return context.SavePath +
         SaveFileTitle(context.tree, context.viewer.CurrentGraphic.NodeIndex, context.FileFormat);
}

GraphicFileContent::GraphicFileContent(const GraphicSurface& surface, GraphicFileFormat format) {
  if (format == GraphicFileFormat::kBmp) {
    file_header_ = MakeBitmapFileHeader(surface);
    pieces_ = BitmapFilePieces(surface, file_header_);
  } else {
    png_ = EncodeGraphic(surface, format);
    pieces_[0] = png_;
  }
}

bool WriteGraphicFile(const GraphicSurface& surface, GraphicFileFormat format, const std::string& save_path,
                      const std::string& path, const Checkpoint& checkpoint) {
  const GraphicFileContent content(surface, format);
  return InSaveFolder(save_path,
                      [&] { return WriteFileAtomically(path, content.Pieces(), Durability::kFast, checkpoint); });
}

bool SaveBitmap(const SaveContext& context, const std::string& path) {
  if (!WriteGraphicFile(context.viewer.CurrentGraphic, context.FileFormat, context.SavePath, path)) {
    return false;
  }
  context.viewer.Commands.SavedMark = true;
  context.host.CommandStatesChanged();
  return true;
}

}  // namespace pixtrove
