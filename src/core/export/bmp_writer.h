#pragma once
// Writing the graphic on show as a BMP file, byte for byte as the surface
// holds it: 14-byte file header, the surface's 40-byte header, the colour
// table for 8 bits, the bottom-up pixel rows.

#include <cstdint>
#include <string>
#include <vector>

namespace pixtrove {

struct Program;
struct GraphicSurface;

inline constexpr const char* kSaveBitmapCodeSource = "modGraphics_SaveBitmap";

// The text of the tree node of the graphic on show and ".bmp": the file's
// name, and its entry's name in a ZIP archive.
std::string SaveFileTitle(const Program& program);

// SavePath followed by SaveFileTitle.
std::string SaveFileName(const Program& program);

// Writes the surface to path (creating the last level of SavePath when
// missing) and shows the saved mark. The file appears under its name only
// when complete; a failure throws a ProgramError naming the file.
void SaveBitmap(Program& program, const std::string& path);

// The whole file's bytes for a surface: header, colour table, pixels.
uint32_t BitmapFileSize(const GraphicSurface& surface);

// The bytes SaveBitmap writes for surface, in memory (a ZIP run's entries).
std::vector<uint8_t> BitmapFileBytes(const GraphicSurface& surface);

}  // namespace pixtrove
