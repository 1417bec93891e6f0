#pragma once
// Paths as the program keeps them: UTF-8 text. A std::filesystem::path made
// from a narrow string takes it in the system's own encoding, which on
// Windows is the ANSI code page (so "Zażółć" would name another file); every
// text that becomes a path, and every path that becomes text, passes here.

#include <filesystem>
#include <string>
#include <string_view>

namespace pixtrove {

// The separator a folder path as text ends with: '\' on Windows, '/' elsewhere.
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// The path named by UTF-8 text, and the UTF-8 text of a path.
std::filesystem::path PathFromText(std::string_view text);
std::string PathText(const std::filesystem::path& path);

// Whether c separates folders in a path as text ('/', and on Windows '\'
// too).
bool IsFolderSeparator(char c);

// The folder path as text with one separator at its end, as the game and
// save folders are kept; one that already ends with a separator stays as it
// is, and an empty text gets one too (the root, as before).
std::string WithTrailingSeparator(std::string folder);

}  // namespace pixtrove
