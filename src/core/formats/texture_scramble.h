#pragma once
// The game's texture files have every byte put through one fixed byte
// substitution. This table undoes it; it is the only place the substitution
// is written down, so that another table can replace it without touching the
// readers, the sample-game generator or the tests.

#include <array>
#include <cstdint>

namespace pixtrove {

using ByteTable = std::array<uint8_t, 256>;

// DescrambleTable[s] is the plain value of a scrambled byte s.
constexpr ByteTable BuildDescrambleTable() {
  return {{
      231, 254, 21,  44,  67,  90,  113, 136, 159, 182, 205, 228, 251, 18,  41,  64,
      87,  110, 133, 156, 179, 202, 225, 248, 15,  38,  61,  84,  107, 130, 153, 176,
      199, 222, 245, 12,  35,  58,  81,  104, 127, 150, 173, 196, 219, 242, 9,   32,
      55,  78,  101, 124, 147, 170, 193, 216, 239, 6,   29,  52,  75,  98,  121, 144,
      167, 190, 213, 236, 3,   26,  49,  72,  95,  118, 141, 164, 187, 210, 233, 0,
      23,  46,  69,  92,  115, 138, 161, 184, 207, 230, 253, 20,  43,  66,  89,  112,
      135, 158, 181, 204, 227, 250, 17,  40,  63,  86,  109, 132, 155, 178, 201, 224,
      247, 14,  37,  60,  83,  106, 129, 152, 175, 198, 221, 244, 11,  34,  57,  80,
      103, 126, 149, 172, 195, 218, 241, 8,   31,  54,  77,  100, 123, 146, 169, 192,
      215, 238, 5,   28,  51,  74,  97,  120, 143, 166, 189, 212, 235, 2,   25,  48,
      71,  94,  117, 140, 163, 186, 209, 232, 255, 22,  45,  68,  91,  114, 137, 160,
      183, 206, 229, 252, 19,  42,  65,  88,  111, 134, 157, 180, 203, 226, 249, 16,
      39,  62,  85,  108, 131, 154, 177, 200, 223, 246, 13,  36,  59,  82,  105, 128,
      151, 174, 197, 220, 243, 10,  33,  56,  79,  102, 125, 148, 171, 194, 217, 240,
      7,   30,  53,  76,  99,  122, 145, 168, 191, 214, 237, 4,   27,  50,  73,  96,
      119, 142, 165, 188, 211, 234, 1,   24,  47,  70,  93,  116, 139, 162, 185, 208,
  }};
}

inline constexpr ByteTable DescrambleTable = BuildDescrambleTable();

// The inverse: the scrambled form of a plain byte (for writing texture files).
constexpr ByteTable BuildScrambleTable() {
  ByteTable scramble{};
  for (int s = 0; s < 256; ++s) scramble[DescrambleTable[s]] = static_cast<uint8_t>(s);
  return scramble;
}

inline constexpr ByteTable ScrambleTable = BuildScrambleTable();

template <size_t N>
constexpr std::array<uint8_t, N - 1> ScrambledForm(const char (&plain)[N]) {
  std::array<uint8_t, N - 1> bytes{};
  for (size_t i = 0; i + 1 < N; ++i) bytes[i] = ScrambleTable[static_cast<uint8_t>(plain[i])];
  return bytes;
}

// The header fields the reader compares, in the form they stand in a file.
inline constexpr auto kScrambledForm = ScrambledForm("FORM");
inline constexpr auto kScrambledPbmBmhd = ScrambledForm("PBM BMHD");
inline constexpr auto kScrambledCmap = ScrambledForm("CMAP");
inline constexpr auto kScrambledBody = ScrambledForm("BODY");
inline constexpr uint8_t kScrambledCompressionOne = ScrambleTable[1];

}  // namespace pixtrove
