#pragma once
// Writing the graphic on show as a BMP file, byte for byte as the surface
// holds it: 14-byte file header, the surface's 40-byte header, the colour
// table for 8 bits, the bottom-up pixel rows.

#include <cstdint>
#include <string>

namespace pixtrove {

struct Program;
struct GraphicSurface;

inline constexpr const char* kSaveBitmapCodeSource = "modGraphics_SaveBitmap";

// SavePath, the text of the tree node of the graphic on show (made safe as a
// file name: no '/', never "." or ".."), ".bmp".
std::string SaveFileName(const Program& program);

// Writes the surface to path (creating the last level of SavePath when
// missing) and shows the saved mark. The file appears under its name only
// when complete; a failure throws a ProgramError naming the file. During a
// save-all run a long file gives the window its turns as it goes (the
// viewer's SaveAllCheckpoint); a Cancel then abandons it, the path keeps what
// it held, and the result is false. Otherwise the result is true.
bool SaveBitmap(Program& program, const std::string& path);

// The whole file's bytes for a surface: header, colour table, pixels.
uint32_t BitmapFileSize(const GraphicSurface& surface);

}  // namespace pixtrove
