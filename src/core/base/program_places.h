#pragma once
// Where the program keeps its own files. A copy that stands in a folder of its
// own (unpacked from an archive, or the build tree) keeps its settings and its
// "program folder" graphics beside itself. An installed copy shares its folder
// with every other program on the machine, so it keeps them in the folders of
// the user who runs it, as the XDG base-directory rules name them.

#include <filesystem>
#include <vector>

#include "core/base/platform.h"

namespace pixtrove {

// The user's home folder: $HOME when it is an absolute path, otherwise the
// one the password database gives for the running user; "" when neither
// names one. Never a shared folder such as /tmp.
std::filesystem::path HomeFolder();

// The folder of the running executable: from /proc where it is mounted,
// else from the path the program was started by, else the current folder.
std::filesystem::path ExecutableFolder();

// The user's configuration and data folders (platform.h): on Windows
// %APPDATA% and %LOCALAPPDATA%, elsewhere $XDG_CONFIG_HOME (else ~/.config)
// and $XDG_DATA_HOME (else ~/.local/share); "" when there is none.

// Where the program's own data files (language and help files) are looked
// up, in order: beside the executable (a build tree or a portable copy), then
// the installed layout's share folder relative to it (<prefix>/bin/../share/
// pixtrove), so an installation works under any prefix and when moved.
std::vector<std::filesystem::path> ProgramDataFolders(const std::filesystem::path& program_folder);

// An installed copy: no settings file stands beside the program (which would
// make it a portable copy whatever its folder), and either its folder is not
// writable, is the system's folder of installed programs (Program Files on
// Windows), or the installed layout's data folder (the second of
// ProgramDataFolders) exists.
bool IsInstalledCopy(const std::filesystem::path& program_folder);

// The settings file: beside the program for a portable copy, otherwise
// Pixtrove/Pixtrove.ini in the user's configuration folder; "" when the user
// has no home folder (every key then reads empty and nothing is written).
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_folder);

// What the save options call the program's folder: the program's own folder
// for a portable copy, the user's data folder (…/Pixtrove) for an installed
// one, or the program's folder again when the user has no home folder.
std::filesystem::path ProgramFolderForSaves(const std::filesystem::path& program_folder);

}  // namespace pixtrove
