#pragma once
// The operating system's services besides files (those are file_io.h): the
// user's home and folders, the running program's own path, write
// permission, the terminal, the command line, and Ctrl+C. This header and
// file_io.h are the platform layer's portable face; each system has its
// implementation (platform_posix.cpp and file_io_posix.cpp, platform_win32.cpp
// and file_io_win32.cpp), and no other file of the program includes a system
// header.

#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pixtrove {

// The home folder the user database gives the user running the program
// (on Windows the user's profile folder); empty when it gives none, or not
// an absolute one.
std::filesystem::path HomeFromUserDatabase();

// The absolute path the environment variable name holds (read in the
// system's wide form on Windows); empty when it is unset or relative, as the
// base-directory rules ask.
std::filesystem::path EnvironmentPath(const char* name);

// Where the user's settings and the program's own saved files go for an
// installed copy: $XDG_CONFIG_HOME (else ~/.config) and $XDG_DATA_HOME (else
// ~/.local/share); on Windows %APPDATA% and %LOCALAPPDATA%. Empty when
// neither the variable nor a home folder names one.
std::filesystem::path UserConfigFolder();
std::filesystem::path UserDataFolder();

// Whether folder lies in the system's folder of installed programs, which
// belongs to the machine, not to a portable copy: Program Files on Windows;
// elsewhere nothing (an installed copy is known by its share folder there).
bool InSystemProgramsFolder(const std::filesystem::path& folder);

// The running program's executable, absolute; empty when the system cannot
// tell (without /proc the path the program was started by is used).
std::filesystem::path RunningExecutable();

// Whether the program may write to path, as the system decides for the user
// running it.
bool MayWrite(const std::filesystem::path& path);

// The path itself when something has that name, else its nearest ancestor
// that exists; "." (the current folder) for a relative path none of whose
// ancestors exists. A folder on the way that may not be searched counts as
// the nearest.
std::filesystem::path NearestExistingPath(const std::filesystem::path& path);

// Whether the program may make new entries in folder: write and search
// permission, as the system decides for the user running it.
bool MayCreateIn(const std::filesystem::path& folder);

// A file that exists and has no write permission for anybody, or none for
// this user: a file its owner keeps as it is.
bool IsWriteProtected(const std::filesystem::path& path);

// The calendar time when in the machine's time zone.
std::tm LocalTime(std::time_t when);

// A date and time in the user's general format: the short date and the time
// of the user's locale (on POSIX the one the environment names: LC_ALL,
// LC_TIME, LANG; on Windows the user's regional settings); in the plain C
// locale, or when the named one is not installed, "2025-01-31 14:05:09".
std::string UserDateTimeText(std::time_t when);

// Whether standard error goes to a terminal (not a pipe or a file).
bool StandardErrorIsTerminal();

// Makes the terminal show the program's UTF-8 output as UTF-8 (the Windows
// console otherwise shows it in its OEM code page); nothing elsewhere.
void UseUtf8Terminal();

// The program's arguments as UTF-8 texts, the program's name first: argv as
// it is elsewhere; on Windows the wide command line, so that names outside
// the ANSI code page arrive intact.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Ctrl+C and SIGTERM during a scan or an export. The work runs on a thread
// of its own while the calling thread waits for either signal; one that
// comes sets cancel, the Cancel the work asks after each graphic. So an
// interrupted export ends as a cancelled one does in the window: the files
// named so far are complete, nothing half-written stands under a graphic's
// name, and an archive that stood under the chosen name is kept as it was.
// Returns the signal met (the first), or 0 for none; what work throws is
// thrown again here.
int RunInterruptible(std::atomic<bool>& cancel, const std::function<void()>& work);

}  // namespace pixtrove
