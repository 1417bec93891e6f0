/*
 * Converts the text of language files between UTF-8 and a single-byte code page, and back. Each
 * code page is a 128-entry table of the code points for bytes 0x80 to 0xFF; CodePoint reads it
 * forward and ByteOf searches it backward. A stored line is that code page's bytes, each raised by
 * kLanguageShift. DecodeLanguageLine lowers the bytes and then converts them to UTF-8.
 * EncodeLanguageLine decodes UTF-8, looks up each byte and raises it. LanguageCodePage picks the
 * table from the language's name.
 */
#include "core/base/language.h"

#include <cstdint>
#include <stdexcept>

#include "core/base/errors.h"

namespace pixtrove {

namespace {

using HighHalf = std::array<char32_t, 128>;

// Unicode code points of the bytes 0x80 to 0xFF. The bytes a code page leaves
// unassigned map to the C1 control of the same value, as Windows itself
// converts them.
constexpr HighHalf MakeWindows1252() {
  // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
  constexpr char32_t kHighControls[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  HighHalf table{};
  // Entries 32 to 127 are the byte's own value as a code point: i = 32 gives 0xA0 for byte 0xA0.
  for (int i = 0; i < 128; ++i) table[i] = i < 32 ? kHighControls[i] : static_cast<char32_t>(0x80 + i);
  return table;
}

constexpr HighHalf kWindows1252 = MakeWindows1252();

constexpr HighHalf kWindows1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// A language file is written in the code page a Windows system of that
// language uses. Languages not listed here use Windows-1252.
constexpr struct {
  std::string_view language;
  CodePage code_page;
} kLanguageCodePages[] = {
    {"Polski", CodePage::Windows1250},
};

// Any code page other than Windows1250 falls back to the Windows-1252 table.
const HighHalf& HighHalfOf(CodePage code_page) {
  return code_page == CodePage::Windows1250 ? kWindows1250 : kWindows1252;
}

char32_t CodePoint(uint8_t byte, CodePage code_page) {
  return byte < 0x80 ? byte : HighHalfOf(code_page)[byte - 0x80];
}

// Writes at most three bytes, which covers every code point in both tables. For example, 0xE9
// becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Searches the table linearly for the first entry equal to cp. The result is -1 when the code page
// has no byte for cp, including any code point at or above 0x10000.
int ByteOf(char32_t cp, CodePage code_page) {
  if (cp < 0x80) return static_cast<int>(cp);
  const HighHalf& table = HighHalfOf(code_page);
  for (int i = 0; i < 128; ++i) {
    if (table[i] == cp) return 0x80 + i;
  }
  return -1;
}

const char* CodePageName(CodePage code_page) {
  return code_page == CodePage::Windows1250 ? "Windows-1250" : "Windows-1252";
}

}  // namespace

// The match on the name is exact and case-sensitive. Any name not in the list gets Windows-1252.
CodePage LanguageCodePage(std::string_view language_name) {
  for (const auto& entry : kLanguageCodePages) {
    if (entry.language == language_name) return entry.code_page;
  }
  return CodePage::Windows1252;
}

std::string SingleByteToUtf8(std::string_view bytes, CodePage code_page) {
  std::string out;
  // Reserving the input length is a lower bound only, since each byte above 0x7F grows to two or
  // three bytes.
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, CodePoint(static_cast<uint8_t>(c), code_page));
  return out;
}


std::string LanguageName(int menu_index) {
  std::string name;
  // at() throws std::out_of_range for an index outside the captions. Each '&' is removed so the
  // caption's text can be compared with kLanguageCodePages.
  for (const char c : kLanguageMenuCaptions.at(menu_index)) {
    if (c != '&') name += c;
  }
  return name;
}

std::string DecodeLanguageLine(std::string_view stored, CodePage code_page) {
  std::string plain;
  plain.reserve(stored.size());
  for (const char c : stored) {
    const int code = static_cast<uint8_t>(c);
    // A byte below the shift cannot have come from EncodeLanguageLine, so the whole line is
    // rejected.
    if (code < kLanguageShift) throw MakeError(kErrBadFileName, "character below the text shift");
    plain += static_cast<char>(code - kLanguageShift);
  }
  return SingleByteToUtf8(plain, code_page);
}

std::string EncodeLanguageLine(std::string_view utf8, CodePage code_page) {
  std::string stored;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    char32_t cp = 0;
    size_t length = 1;
    // Each lead byte sets the sequence length and keeps only its payload bits. The loop below then
    // shifts in six bits from each continuation byte.
    if (lead < 0x80) cp = lead;
    else if ((lead & 0xE0) == 0xC0) cp = lead & 0x1F, length = 2;
    else if ((lead & 0xF0) == 0xE0) cp = lead & 0x0F, length = 3;
    else if ((lead & 0xF8) == 0xF0) cp = lead & 0x07, length = 4;
    else throw std::invalid_argument("invalid UTF-8");
    if (i + length > utf8.size()) throw std::invalid_argument("invalid UTF-8");
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) throw std::invalid_argument("invalid UTF-8");
      cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    const int byte = ByteOf(cp, code_page);
    // A stored byte that reads as CR or LF would split the line: a tab
    // (0x09) raised by one is LF.
    const int stored_byte = byte + kLanguageShift;
    // The character is refused when it has no byte in the code page, or when its raised byte no
    // longer fits in a char. It is also refused when the byte reads as CR or LF either before or
    // after the shift.
    if (byte < 0 || stored_byte > 0xFF || byte == '\r' || byte == '\n' || stored_byte == '\r' ||
        stored_byte == '\n') {
      throw std::invalid_argument("character U+" + std::to_string(static_cast<uint32_t>(cp)) +
                                  " cannot be stored in a " +
                                  CodePageName(code_page) + " language file");
    }
    stored += static_cast<char>(stored_byte);
  }
  return stored;
}

}  // namespace pixtrove
