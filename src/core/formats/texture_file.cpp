#include "core/formats/texture_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/base/byte_reader.h"
#include "core/base/errors.h"
#include "core/formats/texture_scramble.h"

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
constexpr size_t kFormTypeOffset = 8;
constexpr size_t kWidthOffset = 20;
constexpr size_t kCompressionOffset = 30;
constexpr size_t kMinimumLength = kCompressionOffset + 1;
constexpr size_t kChunkHeaderLength = 8;  // tag and length before a chunk's data
constexpr size_t kColourMapLength = 768;
constexpr uint32_t kMaxDimension = 32767;
// A texture body is over a megabyte; the window gets a turn after every 7,500 bytes.
constexpr size_t kBodyBytesPerCheckpoint = 7'500;

const std::array<uint8_t, 4> kPlainForm{'F', 'O', 'R', 'M'};
const std::array<uint8_t, 8> kPlainPbmBmhd{'P', 'B', 'M', ' ', 'B', 'M', 'H', 'D'};
const std::array<uint8_t, 4> kPlainCmap{'C', 'M', 'A', 'P'};
const std::array<uint8_t, 4> kPlainBody{'B', 'O', 'D', 'Y'};

// The tags and values a file is compared with, in the form they stand in it.
struct FormBytes {
  std::span<const uint8_t> Form;
  std::span<const uint8_t> PbmBmhd;
  std::span<const uint8_t> Cmap;
  std::span<const uint8_t> Body;
  uint8_t CompressionOne;
};

const FormBytes kPlainBytes{kPlainForm, kPlainPbmBmhd, kPlainCmap, kPlainBody, 1};
const FormBytes kScrambledBytes{kScrambledForm, kScrambledPbmBmhd, kScrambledCmap, kScrambledBody,
                                kScrambledCompressionOne};

const FormBytes& BytesOf(PictureForm form) { return form == PictureForm::kScrambled ? kScrambledBytes : kPlainBytes; }

uint8_t Plain(PictureForm form, uint8_t b) { return form == PictureForm::kScrambled ? DescrambleTable[b] : b; }

// Offset of a chunk's data (8 bytes past its tag), or npos when the tag is missing.
size_t ChunkData(std::span<const uint8_t> content, std::span<const uint8_t> tag) {
  const size_t o = FindTag(content, tag);
  return o == std::string_view::npos ? o : o + kChunkHeaderLength;
}

// The remaining bytes from a chunk's data offset; nothing when the content
// ends inside the chunk's header.
std::span<const uint8_t> From(std::span<const uint8_t> content, size_t start) {
  return start >= content.size() ? std::span<const uint8_t>{} : content.subspan(start);
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> content, PictureForm form,
                                              std::string_view name) {
  const FormBytes& bytes = BytesOf(form);
  if (content.size() < kMinimumLength) return std::nullopt;
  if (!HasTagAt(content, 0, bytes.Form) || !HasTagAt(content, kFormTypeOffset, bytes.PbmBmhd)) return std::nullopt;
  PictureHeader header;
  header.Compressed = content[kCompressionOffset] == bytes.CompressionOne;
  header.HasChunks = FindTag(content, bytes.Cmap) != std::string_view::npos &&
                     FindTag(content, bytes.Body) != std::string_view::npos;
  if (!header.HasChunks) return header;

  const auto dimension = [&](size_t at) {
    return static_cast<uint32_t>((Plain(form, content[at]) << 8) | Plain(form, content[at + 1]));
  };
  header.Width = dimension(kWidthOffset);
  header.Height = dimension(kWidthOffset + 2);
  // The header's fields are 16-bit signed numbers: a larger value cannot be
  // taken in, and the reading stops on it rather than guessing.
  if (header.Width > kMaxDimension || header.Height > kMaxDimension) {
    throw MakeError(kErrOverflow, std::string(name) + ": picture size " + std::to_string(header.Width) + " x " +
                                      std::to_string(header.Height));
  }
  return header;
}

std::optional<std::vector<uint8_t>> ExtractColourMap(std::span<const uint8_t> content, PictureForm form,
                                                     std::string_view name) {
  const size_t start = ChunkData(content, BytesOf(form).Cmap);
  if (start == std::string_view::npos) return std::nullopt;
  if (form == PictureForm::kPlain) {
    // A plain colour map may come up short; that is found out when it is installed.
    const auto rest = From(content, start);
    const auto map = rest.first(std::min(rest.size(), kColourMapLength));
    return std::vector<uint8_t>(map.begin(), map.end());
  }
  // Every one of the 768 bytes is looked up, so a short map is an error here.
  ByteReader reader(content, std::string(name));
  reader.Seek(std::min(start, content.size()));
  const auto scrambled = reader.bytes(kColourMapLength);
  std::vector<uint8_t> map(kColourMapLength);
  std::transform(scrambled.begin(), scrambled.end(), map.begin(), [](uint8_t b) { return DescrambleTable[b]; });
  return map;
}

std::optional<std::vector<uint8_t>> ExtractBody(std::span<const uint8_t> content, PictureForm form,
                                                const Checkpoint& checkpoint) {
  const size_t start = ChunkData(content, BytesOf(form).Body);
  if (start == std::string_view::npos) return std::nullopt;
  // The chunk's length field is not trusted: the body runs to the end of the file.
  const auto stored = From(content, start);
  if (form == PictureForm::kPlain) return std::vector<uint8_t>(stored.begin(), stored.end());

  std::vector<uint8_t> body(stored.size());
  for (size_t done = 0; done < stored.size();) {
    const size_t chunk = std::min(kBodyBytesPerCheckpoint, stored.size() - done);
    const uint8_t* in = stored.data() + done;
    uint8_t* out = body.data() + done;
    for (size_t k = 0; k < chunk; ++k) out[k] = DescrambleTable[in[k]];
    done += chunk;
    if (chunk == kBodyBytesPerCheckpoint && checkpoint && !checkpoint()) return std::nullopt;
  }
  return body;
}

}  // namespace pixtrove
