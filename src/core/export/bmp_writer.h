#pragma once
// Writing the graphic on show to its file. A BMP file is the surface byte for
// byte: 14-byte file header, the surface's 40-byte header, the colour table
// for 8 bits, the bottom-up pixel rows. With the File format setting at PNG
// the same picture goes out as a PNG file instead.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/export/graphic_file.h"
#include "core/export/save_context.h"
#include "core/scan/game_data.h"

namespace pixtrove {

inline constexpr const char* kSaveBitmapCodeSource = "modGraphics_SaveBitmap";

// The text of tree node node_index (made safe as a file name: no '/', never
// "." or "..") and the extension of format (".bmp" or ".png"): the name of
// the node's graphic's file, and of its entry in a ZIP archive.
std::string SaveFileTitle(const std::vector<TreeNode>& tree, int32_t node_index, GraphicFileFormat format);

// SavePath followed by SaveFileTitle of the graphic on show.
std::string SaveFileName(const SaveContext& context);

// Writes surface to path in format, creating the last level of save_path
// when it is missing. The file appears under its name only when complete; a
// failure throws a ProgramError naming the file. A long file stops at
// checkpoints, when one is given; when that says no, the file is abandoned,
// the path keeps what it held, and the result is false. Touches nothing but
// the file system.
bool WriteGraphicFile(const GraphicSurface& surface, GraphicFileFormat format, const std::string& save_path,
                      const std::string& path, const Checkpoint& checkpoint = {});

// Runs write (a write into the save folder) and, when that fails because
// the folder's last level is missing, creates it and runs write once more:
// the folder is made when the first file finds it missing, rather than
// looked up again before each of thousands of files.
template <typename Write>
auto InSaveFolder(const std::string& save_path, const Write& write) -> decltype(write()) {
  try {
    return write();
  } catch (const ProgramError& error) {
    if (error.Number != kErrPathNotFound || save_path.empty() || FolderExists(save_path)) throw;
  }
  CreateFolder(save_path);
  return write();
}

// Writes the graphic on show to path in the File format setting (see
// WriteGraphicFile) and shows the saved mark.
bool SaveBitmap(const SaveContext& context, const std::string& path);

// The whole BMP file's size for a surface: header, colour table, pixels.
uint32_t BitmapFileSize(const GraphicSurface& surface);

// A BMP file as the pieces it is written in: the file header, the surface's
// header, its colour table (empty at 24 bits) and its rows. All but the first
// are the surface's own memory, so a file is written without copying them.
using BitmapFileHeader = std::array<uint8_t, 14>;
using BitmapPieces = std::array<std::span<const uint8_t>, 4>;
BitmapFileHeader MakeBitmapFileHeader(const GraphicSurface& surface);
BitmapPieces BitmapFilePieces(const GraphicSurface& surface, const BitmapFileHeader& file_header);

// A graphic's file as the pieces it is written in: a BMP file's rows go out
// in one piece straight from the surface's memory; a PNG file is made in
// memory first. The surface must outlive the content.
class GraphicFileContent {
 public:
  GraphicFileContent(const GraphicSurface& surface, GraphicFileFormat format);
  GraphicFileContent(const GraphicFileContent&) = delete;
  GraphicFileContent& operator=(const GraphicFileContent&) = delete;

  std::span<const std::span<const uint8_t>> Pieces() const { return pieces_; }

 private:
  BitmapFileHeader file_header_{};
  std::vector<uint8_t> png_;
  BitmapPieces pieces_{};
};

}  // namespace pixtrove
