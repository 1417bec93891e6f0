#pragma once
// The user-interface texts: 133 slots read from a language file, and the
// choice of help file that goes with the language.
//
// A language file holds one slot per line, CR LF between lines, in the
// Windows-1252 code page, with every character code raised by kLanguageShift
// so that the files do not read as plain text in an editor. Here the texts
// live as UTF-8.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace pixtrove {

struct Program;

inline constexpr int kLangTextCount = 133;
using LangTexts = std::array<std::string, kLangTextCount>;

// The amount by which every stored character code is raised. One keeps every
// Windows-1252 character but the last (0xFF) storable.
inline constexpr int kLanguageShift = 1;

// The captions of the language menu; a caption without its "&" names the
// language's files. The last entry is hidden in the menu.
inline constexpr std::array<std::string_view, 4> kLanguageMenuCaptions = {
    "&English", "&Deutsch", "&Nederlands", "&Polski"};

std::string LanguageName(int menu_index);

// One stored line to UTF-8; throws when a stored code is below the shift.
std::string DecodeLanguageLine(std::string_view stored);

// One UTF-8 line to its stored form; throws when a character has no
// Windows-1252 code or cannot be raised by the shift (used when building the
// language files).
std::string EncodeLanguageLine(std::string_view utf8);

// Windows-1252 to UTF-8 and back, for single characters.
std::string Cp1252ToUtf8(std::string_view bytes);

std::filesystem::path LanguageFilePath(const Program& program, const std::string& name);

// Loads the language file into LangText and chooses the help file. A file
// that cannot be read completely is reported; the slots read before the
// failure keep their new texts, the others their old ones, and the help file
// stays as it was.
void ReadLanguage(Program& program, const std::string& name);

}  // namespace pixtrove
