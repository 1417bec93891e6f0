#pragma once
// The program's access to files. Every read of a game file and every write of
// an output file goes through here, so failures become ProgramErrors with the
// path named, and files are never left open past the procedure that opened them.
// With platform.h it is the platform layer: this header is portable, its
// implementation is the system's (file_io_posix.cpp here).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixtrove {

// A file opened for reading bytes at given offsets. Closed when destroyed.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  uint64_t Length() const { return length_; }
  const std::filesystem::path& Path() const { return path_; }

  // Whether the file at Path() is still the one opened, unchanged in size
  // and status since: one stat instead of another open and close. Any write,
  // truncation, change of permissions, rename over it or removal makes it
  // false, and so does a path that cannot be looked up any more.
  bool StillAtPath() const;

  // Reads exactly out.size() bytes at offset; a file that ends sooner is an
  // "Input past end of file" error.
  void ReadAt(uint64_t offset, std::span<uint8_t> out) const;
  std::vector<uint8_t> ReadAt(uint64_t offset, size_t length) const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  uint64_t length_ = 0;
  // What StillAtPath compares: the file's device, inode and status-change
  // time (seconds, nanoseconds) as opened.
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  int64_t changed_s_ = 0;
  int64_t changed_ns_ = 0;
};

// The whole content of a file, read with one read.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Length of a file in bytes.
uint64_t FileLength(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);    // an ordinary file
bool FolderExists(const std::filesystem::path& path);

// What a path leads to, links followed: an ordinary file, a folder,
// something else (a pipe, a device, a socket), nothing that can be looked
// up, or a folder on the way that may not be searched.
enum class PathType { kFile, kFolder, kOther, kNone, kNoAccess };
PathType TypeOfPath(const std::filesystem::path& path);

// Whether a and b lead, links followed, to one and the same file (the same
// device and inode): also another path, a symbolic link or a hard link to
// it. False when either cannot be looked up.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether anything at all has the name path; a link counts as itself.
bool NameTaken(const std::filesystem::path& path);

// The names in folder, "." and ".." left out, in no particular order. A
// missing folder has none; one that exists but cannot be read throws a
// ProgramError naming it.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// Creates the last level of a folder path when it is missing (the parent has
// to exist).
void CreateFolder(const std::filesystem::path& path);

// How many files this process may hold open at once (its soft limit).
size_t OpenFileLimit();

// Deletes a file if it exists.
void DeleteFileIfExists(const std::filesystem::path& path);

// Writes the pieces, in order, as the new content of the file. The bytes go to
// a temporary file in the same folder, which replaces the target only when it
// is complete, so a failure never leaves a half-written file under the
// target's name and never damages an existing one. A replaced file's
// permission bits carry over to the new one.
// kSynced also forces the bytes to the disk before the rename, for files whose
// loss in a power cut would hurt (the settings); exports skip it for speed.
//
// A long write (a picture of a thousand million pixels) asks the checkpoint,
// when one is given, after each kBytesBetweenCheckpoints bytes whether to go
// on; on false the new file is dropped, the target stays as it was, and the
// call returns false. It returns true when the file was written.
enum class Durability { kFast, kSynced };
inline constexpr size_t kBytesBetweenCheckpoints = 16 * 1024 * 1024;
using Checkpoint = std::function<bool()>;
bool WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::span<const uint8_t>> pieces,
                         Durability durability = Durability::kFast, const Checkpoint& checkpoint = {});
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         Durability durability = Durability::kFast);

// The ways an unnamed file can be given a name: straight from its
// descriptor (which the kernel allows to a privileged caller, or to the
// file's opener on recent kernels), and through its link in /proc. Where
// neither works, its bytes are copied into a named temporary file that is
// renamed into place: slower, but the file still appears whole or not at
// all. Tests close the ways to reach that copy.
struct NamingWays {
  bool FromDescriptor = true;
  bool ThroughProc = true;
};

// A file written in its folder before it has a name: nobody sees it until
// Name gives it its name in one step (replacing a file of that name), and
// it vanishes without a trace when destroyed unnamed. The bytes of many
// files can so be written ahead, on another thread, while whoever names
// them decides the order in which they appear.
class UnnamedFile {
 public:
  // Opens an unnamed file in folder, to be named path (a name in folder).
  // Nothing when the file system cannot make unnamed files; a failure
  // throws a ProgramError naming path.
  static std::optional<UnnamedFile> Open(const std::string& folder, std::string path, NamingWays ways = {});
  UnnamedFile(UnnamedFile&& other) noexcept;
  UnnamedFile& operator=(UnnamedFile&& other) noexcept;
  ~UnnamedFile();

  // Writes the pieces in order; with a checkpoint, as WriteFileAtomically
  // does (false: the checkpoint said stop, and the file is to be dropped).
  bool Write(std::span<const std::span<const uint8_t>> pieces, const Checkpoint& checkpoint = {});

  // Gives the file its name, replacing whatever had that name in one step.
  // A replaced ordinary file passes on its permission bits; anything else
  // under the name (a symbolic link, say) is replaced and passes on
  // nothing. A failure throws a ProgramError.
  void Name(Durability durability);

  const std::string& Path() const { return path_; }

 private:
  UnnamedFile(int fd, std::string path, NamingWays ways) : fd_(fd), path_(std::move(path)), ways_(ways) {}
  void CopyToName();
  int fd_ = -1;
  std::string path_;
  NamingWays ways_;
};

// A temporary file beside target (".<name>.part-…"), open for reading and
// writing and locked from the moment it has its name: a clean-up by another
// run (RemoveLeftoverTemporaries) never takes it for a leftover. The caller
// closes fd and removes path.
struct LockedTemporary {
  int Fd = -1;
  std::filesystem::path Path;
};
LockedTemporary CreateLockedTemporary(const std::filesystem::path& target, NamingWays ways = {});

// The permission bits of the ordinary file named path go over to the file
// open as fd, so that replacing a file never widens or narrows who may read
// it. The name itself is looked at, never the target of a link under it,
// and only the permission bits pass: never set-user-ID, set-group-ID or
// sticky. Nothing happens when no ordinary file has that name.
void KeepPermissions(int fd, const std::filesystem::path& path);

// A writer killed while replacing a file leaves its hidden temporary copy
// (".<name>.part-…", a ZIP archive's as much as a picture's) behind.
// Removes every such leftover from folder; copies that a live writer still
// holds stay. Nothing is reported: a leftover that cannot be removed is no
// worse than before.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// An open file written in order, as a ZIP archive is built: all of bytes
// at the current end; the file cut back to size, writing going on there;
// the bytes forced to the disk. A failure throws a ProgramError naming path.
void AppendToFile(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path);
void CutFileAt(int fd, uint64_t size, const std::filesystem::path& path);
void SyncFile(int fd, const std::filesystem::path& path);
void CloseFile(int fd);

// Renames from over to in one step; a failure throws a ProgramError naming
// to. Removing a file ignores every failure: whoever calls it is cleaning up.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
void RemoveFileQuietly(const std::filesystem::path& path);

// Makes the renames in folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder);

// True when file_name is a temporary name made for a file named target_name.
bool IsTemporaryFor(std::string_view file_name, std::string_view target_name);

}  // namespace pixtrove
