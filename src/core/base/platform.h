#pragma once
// The operating system's services besides files (those are file_io.h): the
// user's home from the user database, the running program's own path,
// write permission, the terminal, and Ctrl+C. This header and file_io.h are
// the platform layer's portable face; each system has its implementation
// (platform_posix.cpp and file_io_posix.cpp here), and no other file of
// the program includes a system header.

#include <atomic>
#include <filesystem>
#include <functional>

namespace pixtrove {

// The home folder the user database gives the user running the program;
// empty when it gives none, or not an absolute one.
std::filesystem::path HomeFromUserDatabase();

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

// Whether standard error goes to a terminal (not a pipe or a file).
bool StandardErrorIsTerminal();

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
