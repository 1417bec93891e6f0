/*
 * Converts language-file lines between their stored form and UTF-8, and loads a whole file into
 * the program's text slots. ReadLanguage reads the file in one piece, cuts it at each LF, drops a
 * trailing CR and passes every line to DecodeLanguageLine. That function lowers each code by
 * kLanguageShift and hands the bytes to Cp1252ToUtf8. EncodeLanguageLine goes the other way: it
 * parses UTF-8 and maps each code point back through Cp1252Byte. The help file is chosen only
 * after every slot has been read.
 */
#include "app/language.h"

#include "app/errors.h"
#include "app/file_io.h"
#include "app/messages.h"
#include "app/program.h"

namespace pixtrove {

namespace {

// Unicode code points of Windows-1252 0x80 to 0x9F. The five bytes the code
// page leaves unassigned map to the C1 control of the same value, as Windows
// itself converts them.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252CodePoint(uint8_t byte) {
  // Only 0x80 to 0x9F differ from Latin-1, so every other byte is its own code point.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// At most three bytes are written, which covers code points below 0x10000, the only range
// Cp1252CodePoint returns.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Example: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Inverse of Cp1252CodePoint: a linear search of the 32 table entries, returning -1 when no byte
// maps to cp.
int Cp1252Byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == cp) return 0x80 + i;
  }
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, Cp1252CodePoint(static_cast<uint8_t>(c)));
  return out;
}

std::string LanguageName(int menu_index) {
  std::string name;
  // at() throws std::out_of_range for an index outside the four captions.
  for (const char c : kLanguageMenuCaptions.at(menu_index)) {
    if (c != '&') name += c;
  }
  return name;
}

std::string DecodeLanguageLine(std::string_view stored) {
  std::string plain;
  plain.reserve(stored.size());
  for (const char c : stored) {
    const int code = static_cast<uint8_t>(c);
    // With a shift of one, only a stored zero byte is rejected.
    if (code < kLanguageShift) throw MakeError(kErrBadFileName, "character below the text shift");
    plain += static_cast<char>(code - kLanguageShift);
  }
  return Cp1252ToUtf8(plain);
}

std::string EncodeLanguageLine(std::string_view utf8) {
  std::string stored;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    char32_t cp = 0;
    size_t length = 1;
    if (lead < 0x80) cp = lead;
    else if ((lead & 0xE0) == 0xC0) cp = lead & 0x1F, length = 2;
    else if ((lead & 0xF0) == 0xE0) cp = lead & 0x0F, length = 3;
    else if ((lead & 0xF8) == 0xF0) cp = lead & 0x07, length = 4;
    else throw std::invalid_argument("invalid UTF-8");
    // A sequence cut short by the end of the text is rejected before its continuation bytes are
    // read.
    if (i + length > utf8.size()) throw std::invalid_argument("invalid UTF-8");
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) throw std::invalid_argument("invalid UTF-8");
      cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    const int byte = Cp1252Byte(cp);
    // CR and LF are refused because ReadLanguage would split the line at them, and 0xFF is refused
    // because the shift would push it past a byte. Example: 'A' (0x41) is stored as 0x42.
    if (byte < 0 || byte + kLanguageShift > 0xFF || byte == '\r' || byte == '\n') {
      throw std::invalid_argument("character U+" + std::to_string(static_cast<uint32_t>(cp)) +
                                  " cannot be stored in a language file");
    }
    stored += static_cast<char>(byte + kLanguageShift);
  }
  return stored;
}

std::filesystem::path LanguageFilePath(const Program& program, const std::string& name) {
  return FindDataFile(program, "Language/" + name + ".lng");
}

void ReadLanguage(Program& program, const std::string& name) {
  try {
    const std::vector<uint8_t> content = ReadWholeFile(LanguageFilePath(program, name));
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    size_t position = 0;
    // Exactly kLangTextCount lines are read: lines beyond that are ignored, and a file with fewer
    // lines throws once position reaches the end.
    for (int slot = 0; slot < kLangTextCount; ++slot) {
      if (position >= text.size()) throw MakeError(kErrInputPastEnd, name + ".lng");
      size_t end = text.find('\n', position);
      // next is taken before end is moved back over a CR, so the following line starts after the
      // LF.
      size_t next = end == std::string_view::npos ? text.size() : end + 1;
      if (end == std::string_view::npos) end = text.size();
      if (end > position && text[end - 1] == '\r') --end;
      program.LangText[slot] = DecodeLanguageLine(text.substr(position, end - position));
      position = next;
    }
  } catch (const ProgramError& error) {
    ReportError(program, error, "modGeneral_ReadLanguage");
    return;
  }
  const std::filesystem::path help = FindDataFile(program, "Help/Pixtrove_" + name + ".html");
  // The English help file is used without checking that it exists.
  program.HelpFile =
      FileExists(help) ? help : FindDataFile(program, "Help/Pixtrove_English.html");
}

}  // namespace pixtrove
