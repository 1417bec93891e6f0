/*
 * Decodes a GIF held in memory with giflib and copies what is stored into plain structs. DGifOpen
 * pulls bytes through ReadBytes, which reads from an Input cursor passed as user data; DGifSlurp
 * then loads every image and extension block in one go. The first image carrying a NETSCAPE2.0
 * loop count sets LoopCount, and the graphic control fields come from giflib's per-image
 * conversion. The unique_ptr with Closer releases the decoder on every path, including both
 * throws.
 */
#include "support/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pixtrove::testing {

namespace {

// A read cursor over the caller's vector; the vector must outlive the decoder.
struct Input {
  const std::vector<uint8_t>* File = nullptr;
  size_t Position = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* data, int length) {
  auto* input = static_cast<Input*>(gif->UserData);
  // Near the end this returns fewer than length bytes, and Position never passes the file size.
  const size_t count = std::min(static_cast<size_t>(length), input->File->size() - input->Position);
  std::memcpy(data, input->File->data() + input->Position, count);
  input->Position += count;
  return static_cast<int>(count);
}

struct Closer {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

std::vector<uint8_t> ColoursOf(const ColorMapObject& map) {
  std::vector<uint8_t> colours;
  for (int i = 0; i < map.ColorCount; ++i) {
    // Flattens the map to red, green, blue per entry, so a two-colour map gives six bytes.
    colours.insert(colours.end(), {map.Colors[i].Red, map.Colors[i].Green, map.Colors[i].Blue});
  }
  return colours;
}

// The loop count: an application block "NETSCAPE2.0" followed by its
// sub-block 1 and a 16-bit little-endian count.
std::optional<int> LoopCountIn(const SavedImage& image) {
  constexpr std::string_view kName = "NETSCAPE2.0";
  // The bound i + 1 < count keeps next in range, because the name block must be followed by its
  // sub-block.
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    const ExtensionBlock& next = image.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == static_cast<int>(kName.size()) &&
        std::memcmp(block.Bytes, kName.data(), kName.size()) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1) {
      // The count is little-endian: bytes 0x05 then 0x01 give 5 + 256 = 261.
      return next.Bytes[1] | (next.Bytes[2] << 8);
    }
  }
  return std::nullopt;
}

}  // namespace

StoredGif ReadStoredGif(const std::vector<uint8_t>& file) {
  Input input{&file, 0};
  int error = 0;
  const std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&input, ReadBytes, &error));
  if (!gif) throw std::runtime_error(std::string("giflib cannot open the file: ") + GifErrorString(error));
  if (DGifSlurp(gif.get()) != GIF_OK) throw std::runtime_error(std::string("giflib: ") + GifErrorString(gif->Error));
  StoredGif stored;
  stored.Width = gif->SWidth;
  stored.Height = gif->SHeight;
  if (gif->SColorMap != nullptr) stored.GlobalColours = ColoursOf(*gif->SColorMap);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& saved = gif->SavedImages[i];
    // Only the first image holding the block sets the count; any later block is ignored.
    if (!stored.LoopCount) stored.LoopCount = LoopCountIn(saved);
    StoredGifImage image;
    image.Left = saved.ImageDesc.Left;
    image.Top = saved.ImageDesc.Top;
    image.Width = saved.ImageDesc.Width;
    image.Height = saved.ImageDesc.Height;
    if (saved.ImageDesc.ColorMap != nullptr) image.LocalColours = ColoursOf(*saved.ImageDesc.ColorMap);
    GraphicsControlBlock control{};
    // This fails when the image has no graphic control block, in which case HasControl stays false
    // and the defaults remain.
    if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
      image.HasControl = true;
      image.Disposal = control.DisposalMode;
      image.DelayCentiseconds = control.DelayTime;
      image.TransparentIndex = control.TransparentColor;
    }
    for (int y = 0; y < image.Height; ++y) {
      // RasterBits holds Width*Height indices row by row, so row y starts at offset y*Width.
      const GifByteType* row = saved.RasterBits + static_cast<size_t>(y) * static_cast<size_t>(image.Width);
      image.Rows.emplace_back(row, row + image.Width);
    }
    stored.Images.push_back(std::move(image));
  }
  return stored;
}

}  // namespace pixtrove::testing
