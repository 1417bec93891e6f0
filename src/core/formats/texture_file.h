#pragma once
// Texture files (IFF "PBM " pictures with every byte substituted) and demo
// pictures (plain IFF "PBM "): the header, the colour map and the body,
// each found in a file's whole content.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/file_io.h"

namespace pixtrove {

inline constexpr uint64_t kMaxTextureFileLength = 1'500'000;

// The two forms a picture file comes in: plain, or with every byte
// substituted (a texture file). Only the kind of file decides which.
enum class PictureForm { kPlain, kScrambled };

struct PictureHeader {
  bool Compressed = false;  // the body is ByteRun1
  bool HasChunks = false;   // both the colour map's and the body's tags occur
  uint32_t Width = 0;       // read only when HasChunks
  uint32_t Height = 0;
};

// The fixed header fields of a picture's content; none when it is not a
// "PBM " picture of that form. A width or height above 32767 is an error
// that names the file.
std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> content, PictureForm form,
                                              std::string_view name);

// The plain colour map: the 768 bytes after the first "CMAP" chunk header
// (a plain map may come up short; a scrambled one that does is an error).
// None when the tag does not occur.
std::optional<std::vector<uint8_t>> ExtractColourMap(std::span<const uint8_t> content, PictureForm form,
                                                     std::string_view name);

// The plain body: everything after the first "BODY" chunk header to the end
// of the content. None when the tag does not occur, or (for a scrambled body,
// which passes a checkpoint every 7,500 bytes) a checkpoint answered stop.
std::optional<std::vector<uint8_t>> ExtractBody(std::span<const uint8_t> content, PictureForm form,
                                                const Checkpoint& checkpoint);

}  // namespace pixtrove
