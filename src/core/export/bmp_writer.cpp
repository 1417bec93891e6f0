#include "core/export/bmp_writer.h"

#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/app/program.h"
#include "core/base/safe_file_name.h"
#include "core/export/graphic_file.h"

namespace pixtrove {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kColourTableSize = 1024;

uint32_t DataOffset(const GraphicSurface& surface) {
  return kFileHeaderSize + kInfoHeaderSize + (surface.BitCount() == 8 ? kColourTableSize : 0);
}

uint32_t ImageSize(const GraphicSurface& surface) {
  const auto& h = surface.Header;
  return static_cast<uint32_t>(h[20] | (h[21] << 8) | (h[22] << 16)) | (static_cast<uint32_t>(h[23]) << 24);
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
  if (surface.BitCount() == 8) pieces[2] = surface.ColourTable;
  return pieces;
}

std::string SaveFileTitle(const Program& program) {
  const int32_t node = program.viewer.CurrentGraphic.NodeIndex;
  const auto& tree = program.game.Tree;
  const std::string text =
      node >= 1 && static_cast<size_t>(node) <= tree.size() ? tree[static_cast<size_t>(node) - 1].Text : "";
  // The node text comes from the language file; whatever it holds, the file
  // stays inside the save folder.
  return SafeFileName(text) + std::string(FileFormatExtension(program.FileFormat));
}

std::string SaveFileName(const Program& program) { return program.SavePath + SaveFileTitle(program); }

bool WriteGraphicFile(const GraphicSurface& surface, GraphicFileFormat format, const std::string& save_path,
                      const std::string& path, const Checkpoint& checkpoint) {
  // A BMP file's pixel rows go out in one piece straight from the surface's
  // memory; a PNG file is made in memory first.
  const BitmapFileHeader file_header = MakeBitmapFileHeader(surface);
  std::vector<uint8_t> png;
  BitmapPieces pieces{};
  if (format == GraphicFileFormat::kBmp) {
    pieces = BitmapFilePieces(surface, file_header);
  } else {
    png = EncodeGraphic(surface, format);
    pieces[0] = png;
  }
  try {
    return WriteFileAtomically(path, pieces, Durability::kFast, checkpoint);
  } catch (const ProgramError& error) {
    // The save folder is made when the first file finds it missing, rather
    // than looked up again before each of thousands of files.
    if (error.Number != kErrPathNotFound || save_path.empty() || FolderExists(save_path)) throw;
    CreateFolder(save_path);
    return WriteFileAtomically(path, pieces, Durability::kFast, checkpoint);
  }
}

bool SaveBitmap(Program& program, const std::string& path, const Checkpoint& checkpoint) {
  if (!WriteGraphicFile(program.viewer.CurrentGraphic, program.FileFormat, program.SavePath, path, checkpoint)) {
    return false;
  }
  program.viewer.Commands.SavedMark = true;
  program.host.CommandStatesChanged();
  return true;
}

}  // namespace pixtrove
