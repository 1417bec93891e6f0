#pragma once
// File and folder names made from texts that the program does not control (a
// language file's labels become the names of saved graphics).

#include <string>
#include <string_view>

namespace pixtrove {

// The text as one entry of a folder that every system accepts, so that an
// export made on Linux unpacks on Windows and one made on Windows is what
// Linux makes:
// - '/', '\' (a folder separator on Windows, and to ZIP extractors there),
//   the characters Windows refuses in names (: * ? " < > |) and the control
//   characters (NUL to unit separator) each become '_';
// - trailing dots and spaces, which Windows drops from a name (so "." and
//   ".." would name the folder itself or its parent), each become '_';
// - a name whose part before its first dot is one of Windows' device names
//   (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any letter case) gets
//   a leading '_': "CON.bmp" would open the console there.
// Everything else, UTF-8 included, stays as it is.
std::string SafeFileName(std::string_view text);

}  // namespace pixtrove
