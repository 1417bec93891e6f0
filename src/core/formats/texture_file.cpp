#include "core/formats/texture_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/formats/byte_reader.h"
#include "core/formats/texture_scramble.h"
#include "core/imaging/surface.h"
#include "core/scan/game_folder.h"

namespace pixtrove {
namespace {

// On-disk layout of the pictures, all offsets from the start of the file,
// numbers big-endian. A texture file has the same layout with every byte
// substituted.
//   0   4  "FORM"
//   4   4  length of the FORM contents (never trusted, never read)
//   8   8  "PBM BMHD": the FORM type directly followed by the first chunk's tag
//   16  4  length of the BMHD data (not read)
//   20  2  width
//   22  2  height
//   24  6  origin, planes, masking (not read)
//   30  1  compression: 1 = ByteRun1, anything else = none
//   ... "CMAP", length, 768 colour bytes  (first occurrence anywhere)
//   ... "BODY", length, body to the end    (first occurrence anywhere)
// The game's own reader goes by these fixed offsets and the first occurrence
// of each tag, not by walking the chunks, so neither do we.
constexpr size_t kWidthOffset = 20;
constexpr size_t kCompressionOffset = 30;
constexpr size_t kMinimumLength = kCompressionOffset + 1;
constexpr size_t kChunkHeaderLength = 8;  // tag and length before a chunk's data
constexpr size_t kCmapLength = 768;
constexpr uint32_t kMaxDimension = 32767;

// How often the long loops hand control back to the window.
constexpr size_t kBodyBytesPerYield = 7'500;
constexpr size_t kPixelsPerYield = 1'000;
constexpr uint32_t kControlBytesPerYield = 750;

const std::array<uint8_t, 4> kPlainForm{'F', 'O', 'R', 'M'};
const std::array<uint8_t, 8> kPlainPbmBmhd{'P', 'B', 'M', ' ', 'B', 'M', 'H', 'D'};
const std::array<uint8_t, 4> kPlainCmap{'C', 'M', 'A', 'P'};
const std::array<uint8_t, 4> kPlainBody{'B', 'O', 'D', 'Y'};

// The tags and values a file is compared with, in the form they stand in it.
struct FileForm {
  std::span<const uint8_t> Form;
  std::span<const uint8_t> PbmBmhd;
  std::span<const uint8_t> Cmap;
  std::span<const uint8_t> Body;
  uint8_t CompressionOne;
};

const FileForm kPlainFileForm{kPlainForm, kPlainPbmBmhd, kPlainCmap, kPlainBody, 1};
const FileForm kScrambledFileForm{kScrambledForm, kScrambledPbmBmhd, kScrambledCmap, kScrambledBody,
                                  kScrambledCompressionOne};

GameFile& FileOf(Program& program, const TextureEntry& entry) {
  auto& files = program.game.GameFiles;
  if (entry.FileIndex <= 0 || static_cast<size_t>(entry.FileIndex) >= files.size()) {
    throw MakeError(kErrSubscript, "game file " + std::to_string(entry.FileIndex));
  }
  return files[static_cast<size_t>(entry.FileIndex)];
}

// Only the kind decides whether the bytes are substituted; the content is
// never used to guess, so a plain file under a texture name is simply rejected.
bool IsScrambled(const GameFile& file) { return file.Kind == GraphicKind::Texture; }

void Reject(TextureEntry& entry, GameFile& file) {
  entry.Status = 0;
  file.Decoded = false;
}

template <typename Work>
void CatchAndCancel(Program& program, std::string_view code_source, Work work) {
  try {
    work();
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, code_source);
    program.CancelRequested = true;
  } catch (const std::bad_alloc&) {
    ReportError(program.host, program.LangText, MakeError(kErrOutOfMemory), code_source);
    program.CancelRequested = true;
  }
}

// ---------------------------------------------------------------- pass 1

// Reads the whole file and checks the fixed header fields; the content is
// handed back only when the file is accepted.
bool ReadTextureHeader(Program& program, size_t i, std::vector<uint8_t>& content) {
  TextureEntry& entry = program.game.Textures[i];
  const GameFile& file = FileOf(program, entry);
  const auto path = GameFilePath(program.game, program.catalog, program.GamePath, file);

  // Anything longer is no picture of the game, and is not even opened.
  if (FileLength(path) > kMaxTextureFileLength) return false;
  content = ReadWholeFile(path);
  // The file may have changed since its length was taken; judge what was read.
  if (content.size() > kMaxTextureFileLength || content.size() < kMinimumLength) return false;

  const FileForm& form = IsScrambled(file) ? kScrambledFileForm : kPlainFileForm;
  if (!HasTagAt(content, 0, form.Form) || !HasTagAt(content, 8, form.PbmBmhd)) return false;
  entry.Compressed = content[kCompressionOffset] == form.CompressionOne;
  return FindTag(content, form.Cmap) != std::string_view::npos &&
         FindTag(content, form.Body) != std::string_view::npos;
}

void CheckTextureFile(Program& program, size_t i) {
  TextureEntry& entry = program.game.Textures[i];
  GameFile& file = FileOf(program, entry);
  std::vector<uint8_t> content;
  if (!ReadTextureHeader(program, i, content)) {
    Reject(entry, file);
    return;
  }

  ByteReader reader(content, file.FileName);
  reader.Seek(kWidthOffset);
  uint32_t width = reader.u16be();
  uint32_t height = reader.u16be();
  if (IsScrambled(file)) {
    width = (DescrambleTable[width >> 8] << 8) | DescrambleTable[width & 0xFF];
    height = (DescrambleTable[height >> 8] << 8) | DescrambleTable[height & 0xFF];
  }
  // The header's fields are 16-bit signed numbers: a larger value cannot be
  // taken in, and the scan stops on it rather than guessing.
  if (width > kMaxDimension || height > kMaxDimension) {
    throw MakeError(kErrOverflow, file.FileName + ": picture size " + std::to_string(width) + " x " +
                                      std::to_string(height));
  }
  // A picture without pixels could be neither shown nor saved; it is turned
  // away like any other file that fails a check.
  if (width == 0 || height == 0) {
    Reject(entry, file);
    return;
  }

  entry.Width = static_cast<int16_t>(width);
  entry.Height = static_cast<int16_t>(height);
  entry.Status = kStatusAccepted;
  file.Decoded = true;
  program.game.TextureWork.TextureFileData[i] = std::move(content);
}

// ---------------------------------------------------------------- pass 2

// Offset of a chunk's data (8 bytes past its tag), or npos when the tag is
// missing.
size_t ChunkData(std::span<const uint8_t> content, std::span<const uint8_t> tag) {
  const size_t o = FindTag(content, tag);
  return o == std::string_view::npos ? o : o + kChunkHeaderLength;
}

// The remaining bytes from a chunk's data offset; nothing when the file ends
// inside the chunk's header.
std::span<const uint8_t> From(std::span<const uint8_t> content, size_t start) {
  return start >= content.size() ? std::span<const uint8_t>{} : content.subspan(start);
}

bool ExtractCmap(Program& program, size_t i) {
  auto& work = program.game.TextureWork;
  const std::span<const uint8_t> content = work.TextureFileData[i];
  const size_t start = ChunkData(content, kPlainCmap);
  if (start == std::string_view::npos) return false;
  // A plain colour map may come up short; that is found out when it is installed.
  const auto rest = From(content, start);
  const auto cmap = rest.first(std::min(rest.size(), kCmapLength));
  work.TextureCmaps[i].assign(cmap.begin(), cmap.end());
  return true;
}

bool ExtractScrambledCmap(Program& program, size_t i) {
  auto& work = program.game.TextureWork;
  const std::span<const uint8_t> content = work.TextureFileData[i];
  const size_t start = ChunkData(content, kScrambledCmap);
  if (start == std::string_view::npos) return false;
  // Every one of the 768 bytes is looked up, so a short map is an error here.
  ByteReader reader(content, FileOf(program, program.game.Textures[i]).FileName);
  reader.Seek(std::min(start, content.size()));
  const auto scrambled = reader.bytes(kCmapLength);
  std::vector<uint8_t> cmap(kCmapLength);
  std::transform(scrambled.begin(), scrambled.end(), cmap.begin(),
                 [](uint8_t b) { return DescrambleTable[b]; });
  work.TextureCmaps[i] = std::move(cmap);
  return true;
}

bool ExtractBody(Program& program, size_t i) {
  auto& work = program.game.TextureWork;
  const std::span<const uint8_t> content = work.TextureFileData[i];
  const size_t start = ChunkData(content, kPlainBody);
  if (start == std::string_view::npos) return false;
  // The chunk's length field is not trusted: the body runs to the end of the file.
  const auto body = From(content, start);
  work.TextureBodies[i].assign(body.begin(), body.end());
  return true;
}

bool ExtractScrambledBody(Program& program, size_t i) {
  auto& work = program.game.TextureWork;
  const std::span<const uint8_t> content = work.TextureFileData[i];
  const size_t start = ChunkData(content, kScrambledBody);
  if (start == std::string_view::npos) return false;
  const auto scrambled = From(content, start);

  std::vector<uint8_t> body(scrambled.size());
  // A texture body is over a megabyte; the window gets a turn after every
  // 7,500 bytes, and a Cancel then leaves the body unstored.
  for (size_t done = 0; done < scrambled.size();) {
    const size_t chunk = std::min(kBodyBytesPerYield, scrambled.size() - done);
    const uint8_t* in = scrambled.data() + done;
    uint8_t* out = body.data() + done;
    for (size_t k = 0; k < chunk; ++k) out[k] = DescrambleTable[in[k]];
    done += chunk;
    if (chunk == kBodyBytesPerYield) {
      program.host.Yield();
      if (program.CancelRequested) return false;
    }
  }
  work.TextureBodies[i] = std::move(body);
  return true;
}

// ---------------------------------------------------------------- pass 3

void InstallTexturePalette(Program& program, size_t i) {
  GameData& game = program.game;
  TextureEntry& entry = game.Textures[i];
  const GameFile& file = FileOf(program, entry);
  const int32_t p = program.catalog.Category(GraphicKind::Palette).LastSlot;

  int32_t slot = 0;
  if (file.Kind == GraphicKind::Texture) {
    slot = p + 1 + static_cast<int32_t>(i);
    // A texture is drawn at the brightness level; its own map is offered as a palette.
    entry.Palette = 0;
  } else {
    // The palette pattern also matched this picture and gave it an unknown
    // palette slot; its colour map lives at 10 + d instead, so that slot is emptied.
    for (const GameFile& other : game.GameFiles) {
      if (other.Kind != GraphicKind::Palette || other.FileName != file.FileName) continue;
      if (other.Slot < 0 || static_cast<size_t>(other.Slot) >= game.Palettes.size()) {
        throw MakeError(kErrSubscript, "palette slot " + std::to_string(other.Slot));
      }
      game.Palettes[static_cast<size_t>(other.Slot)].FileIndex = 0;
      game.Palettes[static_cast<size_t>(other.Slot)].Loaded = false;
    }
    slot = file.Slot + 10;
    entry.Palette = slot;
  }
  if (slot < 0 || static_cast<size_t>(slot) >= game.Palettes.size()) {
    throw MakeError(kErrSubscript, "palette slot " + std::to_string(slot));
  }

  const std::vector<uint8_t>& cmap = game.TextureWork.TextureCmaps[i];
  ByteReader reader(cmap, file.FileName + " colour map");
  const auto colours = reader.bytes(kCmapLength);
  PaletteSlot& target = game.Palettes[static_cast<size_t>(slot)];
  std::copy(colours.begin(), colours.end(), target.Colours.begin());
  target.Loaded = true;
  target.FileIndex = entry.FileIndex;
}

// ---------------------------------------------------------------- pass 4

[[noreturn]] void BodyEndsEarly(const GameFile& file, size_t body_length) {
  throw MakeError(kErrInputPastEnd, file.FileName + ": the body ends after " +
                                        std::to_string(body_length) +
                                        " bytes, before the picture is complete");
}

// How many rows of the picture the body can reach at most: plain rows take
// every pixel's byte, a ByteRun1 row at least two bytes per 128 pixels. A
// body too short for the whole picture cannot complete even the rows it can
// pay for and one more: the decoder fails or stops within them, at a run
// that crosses its row (silently) or at the body's end (an error), whichever
// comes first. Only that many rows are allocated, so that a header claiming
// a huge picture over a short body costs no more than the body could fill,
// while the decoder alone decides between rejection and error.
int32_t RowsWithinReach(size_t body_length, const TextureEntry& entry) {
  const auto width = static_cast<uint64_t>(entry.Width);
  const uint64_t row_bytes = entry.Compressed ? 2 * ((width + 127) / 128) : width;
  return static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(entry.Height), body_length / row_bytes + 1));
}

// Fills pixels (all rows of the picture, or the first rows within the
// body's reach) from the entry's body. A run that would cross the end of its
// row fails the picture silently (the pixels before it stay); a body that
// ends before the picture is complete is an error; a Cancel at a yield just
// stops.
void DecodeTextureBody(Program& program, size_t i, PixelArray& pixels) {
  TextureEntry& entry = program.game.Textures[i];
  GameFile& file = FileOf(program, entry);
  const std::vector<uint8_t>& body = program.game.TextureWork.TextureBodies[i];
  const size_t width = static_cast<size_t>(pixels.Width);
  const size_t height = static_cast<size_t>(pixels.Height);
  const uint8_t* const in = body.data();
  const size_t size = body.size();

  if (!entry.Compressed) {
    // Rows follow each other unpadded, exactly as the array lies in memory.
    const size_t total = width * height;
    for (size_t done = 0; done < total;) {
      const size_t chunk = std::min(kPixelsPerYield, total - done);
      if (chunk > size - std::min(size, done)) BodyEndsEarly(file, size);
      std::memcpy(pixels.Bytes.data() + done, in + done, chunk);
      done += chunk;
      if (chunk == kPixelsPerYield) {
        program.host.Yield();
        if (program.CancelRequested) return;
      }
    }
    return;
  }

  size_t p = 0;
  uint32_t until_yield = kControlBytesPerYield;
  for (size_t y = 0; y < height; ++y) {
    uint8_t* const row = pixels.Bytes.data() + y * width;
    size_t next = 0;  // the next column to write; the row is complete at width
    while (next < width) {
      if (p >= size) BodyEndsEarly(file, size);
      const uint8_t c = in[p];
      if (c > 128) {
        // Repeat run: the byte after the control byte, 257 - c times.
        if (p + 1 >= size) BodyEndsEarly(file, size);
        const size_t n = 257u - c;
        const size_t fits = std::min(n, width - next);
        std::memset(row + next, in[p + 1], fits);
        next += fits;
        if (fits < n) {
          Reject(entry, file);
          return;
        }
        p += 2;
      } else if (c < 128) {
        // Literal run of c + 1 bytes. Each pixel is checked against the row
        // before its byte is taken, so crossing the row wins over a short body.
        const size_t n = c + 1u;
        const size_t room = width - next;
        const size_t available = size - (p + 1);
        const size_t fits = std::min({n, room, available});
        std::memcpy(row + next, in + p + 1, fits);
        next += fits;
        if (fits < n) {
          if (fits == room) {
            Reject(entry, file);
            return;
          }
          BodyEndsEarly(file, size);
        }
        p += 1 + n;
      } else {
        // 128 is the encoder's no-op.
        p += 1;
      }
      if (--until_yield == 0) {
        until_yield = kControlBytesPerYield;
        program.host.Yield();
        if (program.CancelRequested) return;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- the passes

void PopulateTextures(Program& program) {
  GameData& game = program.game;
  game.TextureWork.TextureFileData.assign(game.Textures.size(), {});
  CatchAndCancel(program, "modTextures_PopulateTextures", [&] {
    for (size_t i = 0; i < game.Textures.size(); ++i) {
      if (game.Textures[i].FileIndex > 0) CheckTextureFile(program, i);
    }
  });
}

void DecodeTextFiles(Program& program) {
  GameData& game = program.game;
  TextureWorkLists& work = game.TextureWork;
  work.TextureCmaps.assign(game.Textures.size(), {});
  work.TextureBodies.assign(game.Textures.size(), {});
  work.TextureFileData.resize(game.Textures.size());
  CatchAndCancel(program, "modTextures_DecodeTextFiles", [&] {
    for (size_t i = 0; i < game.Textures.size(); ++i) {
      TextureEntry& entry = game.Textures[i];
      if (entry.Status != 0) {
        GameFile& file = FileOf(program, entry);
        // The body's result is not looked at: its tag was found in the first
        // pass, and a Cancel during it is the scan's to act on.
        bool found_cmap = false;
        if (IsScrambled(file)) {
          found_cmap = ExtractScrambledCmap(program, i);
          if (found_cmap) ExtractScrambledBody(program, i);
        } else {
          found_cmap = ExtractCmap(program, i);
          if (found_cmap) ExtractBody(program, i);
        }
        if (!found_cmap) Reject(entry, file);
      }
      work.TextureFileData[i] = {};
    }
  });
  work.TextureFileData.assign(1, {});
}

void InstallTexturePalettes(Program& program) {
  // Nothing is caught here: a colour map too short to install is the scan's error.
  GameData& game = program.game;
  TextureWorkLists& work = game.TextureWork;
  work.TextureCmaps.resize(game.Textures.size());
  for (size_t i = 0; i < game.Textures.size(); ++i) {
    if (game.Textures[i].Status != 0) InstallTexturePalette(program, i);
    work.TextureCmaps[i] = {};
  }
  work.TextureCmaps.assign(1, {});
}

void ReadTexture(Program& program) {
  GameData& game = program.game;
  TextureWorkLists& work = game.TextureWork;
  work.TextureBodies.resize(game.Textures.size());
  CatchAndCancel(program, "modTextures_ReadTexture", [&] {
    for (size_t i = 0; i < game.Textures.size(); ++i) {
      TextureEntry& entry = game.Textures[i];
      if (entry.Status != 0) {
        if (entry.Width <= 0 || entry.Height <= 0) BodyEndsEarly(FileOf(program, entry), 0);
        PixelArray pixels(entry.Width, RowsWithinReach(work.TextureBodies[i].size(), entry));
        DecodeTextureBody(program, i, pixels);
        // Stored even when the decoding failed or was cancelled, so that the
        // positions in PixelStore keep following the entries.
        clsArray stored;
        stored.SetByteArr(std::move(pixels));
        game.PixelStore.push_back(std::move(stored));
        entry.PixelIndex = static_cast<int32_t>(game.PixelStore.size());
      }
      work.TextureBodies[i] = {};
    }
  });
  work.TextureBodies.assign(1, {});
}

bool ShowTexture(Program& program, int32_t index, int32_t node_index) {
  try {
    const GameData& game = program.game;
    if (index < 0 || static_cast<size_t>(index) >= game.Textures.size()) {
      throw MakeError(kErrSubscript, "texture " + std::to_string(index));
    }
    const TextureEntry& entry = game.Textures[static_cast<size_t>(index)];
    if (entry.PixelIndex < 1 || static_cast<size_t>(entry.PixelIndex) > game.PixelStore.size()) {
      throw MakeError(kErrSubscript, "picture " + std::to_string(entry.PixelIndex));
    }
    program.viewer.PixelBuffer = game.PixelStore[static_cast<size_t>(entry.PixelIndex) - 1].ByteArr();
    ShowPixelBuffer(program.viewer, program.host, program.game.Palettes, "T", index, node_index, entry.Palette);
    return true;
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, "modTextures_ShowTexture");
  } catch (const std::bad_alloc&) {
    ReportError(program.host, program.LangText, MakeError(kErrOutOfMemory), "modTextures_ShowTexture");
  }
  return false;
}

}  // namespace pixtrove
