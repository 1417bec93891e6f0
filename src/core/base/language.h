#pragma once
// The user-interface texts: 134 slots read from a language file, and the
// choice of help file that goes with the language.
//
// A language file holds one slot per line, CR LF between lines, in the
// single-byte code page of its language (LanguageCodePage), with every
// character code raised by kLanguageShift so that the files do not read as
// plain text in an editor. Here the texts live as UTF-8.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace pixtrove {

inline constexpr int kLangTextCount = 134;
using LangTexts = std::array<std::string, kLangTextCount>;

// Language files of the first release hold 133 slots; the slots added since
// come after them. A file that ends after its first 133 lines is still
// complete: each added slot it lacks gets the English text below.
inline constexpr int kFirstAddedSlot = 133;
inline constexpr std::array<std::string_view, kLangTextCount - kFirstAddedSlot> kAddedSlotsInEnglish = {
    "File format",  // 133: the settings dialog's file format frame
};

// The amount by which every stored character code is raised. One keeps every
// Windows-1252 character but the last (0xFF) storable.
inline constexpr int kLanguageShift = 1;

// The captions of the language menu; a caption without its "&" names the
// language's files. The last entry is hidden in the menu.
inline constexpr std::array<std::string_view, 4> kLanguageMenuCaptions = {
    "&English", "&Deutsch", "&Nederlands", "&Polski"};

std::string LanguageName(int menu_index);

// The single-byte code pages language files are stored in.
enum class CodePage { Windows1252, Windows1250 };

// The code page of a language's file, by language name: Windows-1250 for
// Polski (Windows-1252 has no ą, ę, ł, ś, ż ...), Windows-1252 for all others.
CodePage LanguageCodePage(std::string_view language_name);

// One stored line to UTF-8; throws when a stored code is below the shift.
std::string DecodeLanguageLine(std::string_view stored, CodePage code_page = CodePage::Windows1252);

// One UTF-8 line to its stored form; throws std::invalid_argument when a
// character has no code in the code page or cannot be raised by the shift
// (used when building the language files).
std::string EncodeLanguageLine(std::string_view utf8, CodePage code_page = CodePage::Windows1252);

// Single-byte text in a code page to UTF-8.
std::string SingleByteToUtf8(std::string_view bytes, CodePage code_page);

}  // namespace pixtrove
