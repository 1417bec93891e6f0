#include "export/bmp_writer.h"

#include <array>
#include <span>
#include <vector>

#include "app/errors.h"
#include "app/file_io.h"
#include "app/program.h"
#include "formats/byte_writer.h"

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

std::string SaveFileTitle(const Program& program) {
  const int32_t node = program.viewer.CurrentGraphic.NodeIndex;
  const auto& tree = program.game.Tree;
  const std::string text =
      node >= 1 && static_cast<size_t>(node) <= tree.size() ? tree[static_cast<size_t>(node) - 1].Text : "";
  return text + ".bmp";
}

std::string SaveFileName(const Program& program) { return program.SavePath + SaveFileTitle(program); }

namespace {

std::vector<uint8_t> FileHeader(const GraphicSurface& surface) {
  ByteWriter header(kFileHeaderSize);
  header.text("BM");
  header.u32le(BitmapFileSize(surface));
  header.u16le(uint16_t{0});
  header.u16le(uint16_t{0});
  header.u32le(DataOffset(surface));
  return header.Take();
}

// The file in the order it is written; the pixel rows are the surface's own
// memory, not a copy.
std::array<std::span<const uint8_t>, 4> Pieces(const GraphicSurface& surface, std::span<const uint8_t> file_header) {
  std::array<std::span<const uint8_t>, 4> pieces = {file_header, std::span<const uint8_t>(surface.Header),
                                                    std::span<const uint8_t>(), std::span<const uint8_t>(surface.Bits)};
  if (surface.BitCount() == 8) pieces[2] = surface.ColourTable;
  return pieces;
}

}  // namespace

std::vector<uint8_t> BitmapFileBytes(const GraphicSurface& surface) {
  const std::vector<uint8_t> file_header = FileHeader(surface);
  std::vector<uint8_t> bytes;
  bytes.reserve(BitmapFileSize(surface));
  for (const auto& piece : Pieces(surface, file_header)) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

void SaveBitmap(Program& program, const std::string& path) {
  const GraphicSurface& surface = program.viewer.CurrentGraphic;
  const std::vector<uint8_t> file_header = FileHeader(surface);
  const auto pieces = Pieces(surface, file_header);
  try {
    WriteFileAtomically(path, pieces);
  } catch (const ProgramError& error) {
    // The save folder is made when the first file finds it missing, rather
    // than looked up again before each of thousands of files.
    if (error.Number != kErrFileNotFound || program.SavePath.empty() || FolderExists(program.SavePath)) throw;
    CreateFolder(program.SavePath);
    WriteFileAtomically(path, pieces);
  }

  program.viewer.Commands.SavedMark = true;
  program.host.CommandStatesChanged();
}

}  // namespace pixtrove
