/*
 * Tests the picture reader in its plain and scrambled forms: the header reader that takes width,
 * height, the compression byte and whether both chunks exist, and the extractors that return the
 * colour map and body as plain bytes. Test files come from the sample game's writers over a known
 * pixel pattern and colour set, then are patched at fixed offsets to break one field at a time. In
 * a 5 by 3 picture, CMAP is at 40, its colours at 48 to 815, and BODY at 816.
 */
#include "core/formats/texture_file.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/formats/texture_scramble.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"

namespace pixtrove {
namespace {

using testing::Patched;
using testing::Scramble;
using testing::TestColours;
using writers::Bytes;
using writers::Colours;

// Each pixel is x * 11 + y kept to its low byte, so rows and columns differ; at x 5, y 3 the value
// is 58.
PixelArray Pattern(int32_t width, int32_t height) {
  PixelArray pixels(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) pixels.At(x, y) = static_cast<uint8_t>(x * 11 + y);
  }
  return pixels;
}

// Lets each test give only the size and the two options; scrambled selects the texture form.
Bytes Picture(int32_t width, int32_t height, bool compressed, bool scrambled = false) {
  return writers::PictureFile(Pattern(width, height), TestColours(), {compressed, scrambled});
}

Bytes ThirtyOneBytes() {
  // Both tags fit only by overlapping the header's fields.
  Bytes file;
  writers::PutTag(file, "FORM");
  writers::PutU32BE(file, 0);
  writers::PutTag(file, "PBM BMHD");
  writers::PutTag(file, "CMAP");   // 16: over the BMHD length
  writers::PutU16BE(file, 1);      // 20: width
  writers::PutU16BE(file, 1);      // 22: height
  writers::PutTag(file, "BODY");   // 24
  // The third byte falls at offset 30, the compression byte, and makes the file 31 bytes; dropping
  // it gives the 30-byte case that is refused.
  file.insert(file.end(), {0, 0, 0});  // 28 to 30, compression 0
  return file;
}

// One table row: fault labels the trace, form says how the bytes are read, accepted is the
// expected Accepted result, and compressed, when set, is the expected compression flag.
struct HeaderCase {
  const char* fault;
  PictureForm form;
  Bytes bytes;
  bool accepted;
  std::optional<bool> compressed = std::nullopt;
};

// Accepted: a picture of that form with both chunks and a size.
bool Accepted(const std::optional<PictureHeader>& header) {
  return header && header->HasChunks && header->Width > 0 && header->Height > 0;
}

TEST(PictureHeader, AcceptsOrRejectsByTheFixedFields) {
  constexpr PictureForm kPlain = PictureForm::kPlain;
  constexpr PictureForm kScrambled = PictureForm::kScrambled;
  const Bytes demo = Picture(5, 3, false);
  const Bytes texture = Picture(5, 3, false, true);
  const Bytes tiny = ThirtyOneBytes();
  // The compression byte sits at offset 30: in the plain form 1 reads as compressed while 0, 2 and
  // 255 do not, and the scrambled form wants the scrambled value of 1. The two missing-chunk rows
  // still expect a header, just not an accepted one.
  const std::vector<HeaderCase> cases = {
      {"a plain demo picture", kPlain, demo, true, false},
      {"demo compression byte 1", kPlain, Patched(demo, 30, {1}), true, true},
      {"demo compression byte 0", kPlain, Patched(demo, 30, {0}), true, false},
      {"demo compression byte 2", kPlain, Patched(demo, 30, {2}), true, false},
      {"demo compression byte 255", kPlain, Patched(demo, 30, {255}), true, false},
      {"texture compression: scrambled 1", kScrambled, Patched(texture, 30, {kScrambledCompressionOne}), true, true},
      {"texture compression: a raw 1 is not the scrambled 1", kScrambled, Patched(texture, 30, {1}), true, false},
      {"width 32767 is still a width", kPlain, Patched(demo, 20, {0x7F, 0xFF}), true},
      {"an ILBM demo picture", kPlain, Patched(demo, 8, {'I', 'L', 'B', 'M'}), false},
      {"a plain picture read as scrambled", kScrambled, demo, false},
      {"a scrambled picture read as plain", kPlain, texture, false},
      {"no FORM at 0", kPlain, Patched(demo, 0, {'F', 'O', 'R', 'N'}), false},
      {"BMHD not right after the type", kPlain, Patched(demo, 12, {'B', 'O', 'D', 'Y'}), false},
      {"no CMAP tag anywhere", kPlain, Patched(demo, 40, {'C', 'M', 'A', 'Q'}), false, false},
      {"no BODY tag anywhere", kPlain, Patched(demo, 816, {'B', 'O', 'D', 'I'}), false, false},
      {"an empty file", kPlain, {}, false},
      {"31 bytes holding every checked field", kPlain, tiny, true, false},
      {"30 bytes: no compression byte", kPlain, Bytes(tiny.begin(), tiny.end() - 1), false},
      {"zero width", kPlain, Patched(demo, 20, {0, 0}), false},
      {"zero height", kScrambled, Patched(texture, 22, Scramble({0, 0})), false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::optional<PictureHeader> header = ReadPictureHeader(c.bytes, c.form, "picture");
    EXPECT_EQ(Accepted(header), c.accepted);
    // The compression byte counts even when a chunk is missing.
    if (c.compressed) {
      // Ends this row before an empty header is dereferenced.
      ASSERT_TRUE(header.has_value());
      EXPECT_EQ(header->Compressed, *c.compressed);
    }
  }
}

TEST(PictureHeader, SizeComesFromTheDescrambledBytes) {
  // A width of 300 needs both big-endian bytes, 0x01 then 0x2C, so both must be descrambled before
  // they are combined.
  const auto header = ReadPictureHeader(Picture(300, 2, true, true), PictureForm::kScrambled, "text1.dat");
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->Width, 300u);
  EXPECT_EQ(header->Height, 2u);
}

TEST(PictureHeader, DimensionsAbove32767AreAnError) {
  const Bytes demo = Picture(5, 3, false);
  const Bytes texture = Picture(5, 3, false, true);
  // Each row puts a value above 32767 in a size field: 128, 0 gives a width of 32768, 255, 255 a
  // height of 65535, and the third does so through scrambled bytes.
  for (const auto& [bytes, form] : std::vector<std::pair<Bytes, PictureForm>>{
           {Patched(demo, 20, {128, 0}), PictureForm::kPlain},
           {Patched(demo, 22, {255, 255}), PictureForm::kPlain},
           {Patched(texture, 20, Scramble({128, 0})), PictureForm::kScrambled}}) {
    try {
      ReadPictureHeader(bytes, form, "picture");
      // Reached only when ReadPictureHeader returns instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.Number, kErrOverflow);
    }
  }
}

TEST(PictureChunks, ColourMapAndBodyComeOutPlainInEitherForm) {
  // Both forms must give the same colours and pixels; the body equals the raw pattern because the
  // picture is written uncompressed.
  for (const PictureForm form : {PictureForm::kPlain, PictureForm::kScrambled}) {
    const Bytes file = Picture(6, 3, false, form == PictureForm::kScrambled);
    const auto map = ExtractColourMap(file, form, "picture");
    ASSERT_TRUE(map.has_value());
    const Colours colours = TestColours();
    EXPECT_EQ(*map, Bytes(colours.begin(), colours.end()));
    const auto body = ExtractBody(file, form, {});
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, Pattern(6, 3).Bytes);
  }
}

TEST(PictureChunks, ShortColourMapIsAnErrorOnlyWhenScrambled) {
  // BODY over the BMHD's page size, so the tag exists while the file ends
  // inside the colour map.
  Bytes short_cmap = Patched(Picture(5, 3, false), 32, {'B', 'O', 'D', 'Y'});
  // Cutting at 100 bytes leaves 52 of the 768 colour bytes that start at 48.
  short_cmap.resize(100);
  EXPECT_EQ(ExtractColourMap(short_cmap, PictureForm::kPlain, "Demo.lbm")->size(), 100u - 48u);
  EXPECT_THROW(ExtractColourMap(Scramble(short_cmap), PictureForm::kScrambled, "text0.dat"), ProgramError);
}

TEST(PictureChunks, ScrambledBodyPassesACheckpointEvery7500Bytes) {
  // Checkpoints fall at each 7500 bytes read, so 14,999 bytes pass one and 15,000 pass two, the
  // second at the body's end.
  for (const auto& [length, checkpoints] : std::vector<std::pair<size_t, int>>{{14'999, 1}, {15'000, 2}}) {
    Bytes file = Picture(1, 1, false, true);
    // Measures the writer's body so the next line can find where the body starts.
    const size_t written_body = ExtractBody(file, PictureForm::kScrambled, {})->size();
    // Resizes so the body runs to the file's end and is exactly length bytes; the padding is the
    // table's scrambled byte for 1.
    file.resize(file.size() - written_body + length, ScrambleTable[1]);
    int passed = 0;
    // Counts each checkpoint and always answers true, so the read goes on.
    const auto body = ExtractBody(file, PictureForm::kScrambled, [&] { return ++passed > 0; });
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->size(), length);
    EXPECT_EQ(passed, checkpoints);
    // A stop at the first checkpoint leaves no body.
    EXPECT_FALSE(ExtractBody(file, PictureForm::kScrambled, [] { return false; }).has_value());
  }
}

}  // namespace
}  // namespace pixtrove
