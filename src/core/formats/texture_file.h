#pragma once
// Texture files (scrambled IFF "PBM " pictures) and demo pictures (plain IFF
// "PBM "), read in four passes during the scan and shown from PixelStore.

#include <cstdint>

namespace pixtrove {

struct Program;

inline constexpr uint64_t kMaxTextureFileLength = 1'500'000;

void PopulateTextures(Program& program);        // pass 1: header checks
void DecodeTextFiles(Program& program);         // pass 2: colour maps and bodies
void InstallTexturePalettes(Program& program);  // pass 3: colour maps into Palettes
void ReadTexture(Program& program);             // pass 4: bodies into PixelStore
bool ShowTexture(Program& program, int32_t index, int32_t node_index);

}  // namespace pixtrove
