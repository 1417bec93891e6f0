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

#include "core/base/file_io.h"
#include "core/export/graphic_file.h"

namespace pixtrove {

struct Program;
struct GraphicSurface;

inline constexpr const char* kSaveBitmapCodeSource = "modGraphics_SaveBitmap";

// The text of the tree node of the graphic on show (made safe as a file
// name: no '/', never "." or "..") and the extension of the File format
// setting (".bmp" or ".png"): the file's name, and its entry's name in a ZIP
// archive.
std::string SaveFileTitle(const Program& program);

// SavePath followed by SaveFileTitle.
std::string SaveFileName(const Program& program);

// Writes surface to path in format, creating the last level of save_path
// when it is missing. The file appears under its name only when complete; a
// failure throws a ProgramError naming the file. A long file stops at
// checkpoints, when one is given; when that says no, the file is abandoned,
// the path keeps what it held, and the result is false. Touches nothing but
// the file system.
bool WriteGraphicFile(const GraphicSurface& surface, GraphicFileFormat format, const std::string& save_path,
                      const std::string& path, const Checkpoint& checkpoint = {});

// Writes the graphic on show to path in the File format setting (see
// WriteGraphicFile) and shows the saved mark.
bool SaveBitmap(Program& program, const std::string& path, const Checkpoint& checkpoint = {});

// The whole BMP file's size for a surface: header, colour table, pixels.
uint32_t BitmapFileSize(const GraphicSurface& surface);

// A BMP file as the pieces it is written in: the file header, the surface's
// header, its colour table (empty at 24 bits) and its rows. All but the first
// are the surface's own memory, so a file is written without copying them.
using BitmapFileHeader = std::array<uint8_t, 14>;
using BitmapPieces = std::array<std::span<const uint8_t>, 4>;
BitmapFileHeader MakeBitmapFileHeader(const GraphicSurface& surface);
BitmapPieces BitmapFilePieces(const GraphicSurface& surface, const BitmapFileHeader& file_header);

}  // namespace pixtrove
