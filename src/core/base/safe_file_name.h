#pragma once
// File and folder names made from texts that the program does not control (a
// language file's labels become the names of saved graphics).

#include <string>
#include <string_view>

namespace pixtrove {

// The text as one entry of a folder: every '/', backslash and NUL becomes '_',
// and a text that would name the folder itself or its parent ("." or "..")
// has its dots replaced the same way. Everything else stays as it is. The
// backslash is a folder separator on Windows, and ZIP extractors there read
// it as one inside entry names too.
std::string SafeFileName(std::string_view text);

}  // namespace pixtrove
