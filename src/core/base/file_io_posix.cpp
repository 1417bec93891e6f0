#include "core/base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include "core/base/errors.h"
#include "core/base/temporary_name.h"

namespace pixtrove {

namespace fs = std::filesystem;

InputFile::InputFile(const fs::path& path) : path_(path) {
  // A game file may have been replaced by a pipe or a device since the scan:
  // opening one of those for reading waits for a writer, for ever. Opened
  // without waiting, it is turned away by the check below before any read.
  // Regular files ignore the flag.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw FileError(errno, path);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int e = errno;
    ::close(fd_);
    throw FileError(e, path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    // Named after what the file is: a folder, a pipe or socket (nothing to
    // read at an offset), or a device.
    const int reason = S_ISDIR(st.st_mode) ? EISDIR : (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) ? ESPIPE : ENODEV;
    throw FileError(reason, path);
  }
  length_ = static_cast<uint64_t>(st.st_size);
  device_ = static_cast<uint64_t>(st.st_dev);
  inode_ = static_cast<uint64_t>(st.st_ino);
  changed_s_ = static_cast<int64_t>(st.st_ctim.tv_sec);
  changed_ns_ = static_cast<int64_t>(st.st_ctim.tv_nsec);
}

bool InputFile::StillAtPath() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return false;
  return static_cast<uint64_t>(st.st_dev) == device_ && static_cast<uint64_t>(st.st_ino) == inode_ &&
         static_cast<uint64_t>(st.st_size) == length_ && static_cast<int64_t>(st.st_ctim.tv_sec) == changed_s_ &&
         static_cast<int64_t>(st.st_ctim.tv_nsec) == changed_ns_;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void InputFile::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                              static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, path_);
    }
    if (n == 0) throw FileProblem(kErrInputPastEnd, path_);
    done += static_cast<size_t>(n);
  }
}

uint64_t FileLength(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw FileError(errno, path);
  return static_cast<uint64_t>(st.st_size);
}

bool FileExists(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PathType TypeOfPath(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == EACCES ? PathType::kNoAccess : PathType::kNone;
  if (S_ISREG(st.st_mode)) return PathType::kFile;
  if (S_ISDIR(st.st_mode)) return PathType::kFolder;
  return PathType::kOther;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool NameTaken(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return names;
    throw FileError(errno, folder);
  }
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) throw FileError(error, folder);
  return names;
}

void CreateFolder(const fs::path& path) {
  if (FolderExists(path)) return;
  fs::path target = path;
  if (!target.has_filename()) target = target.parent_path();  // "a/b/" -> "a/b"
  if (::mkdir(target.c_str(), 0777) != 0 && errno != EEXIST) throw FileError(errno, target);
}

size_t OpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<size_t>(limit.rlim_cur);
}

void DeleteFileIfExists(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError(errno, path);
}

namespace {

// The copy of an unnamed file that cannot be linked goes in pieces this large.
constexpr size_t kCopyPiece = size_t{1} << 20;

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

// All pieces with as few system calls as the kernel allows (one, normally).
// With a checkpoint, it is asked after every kBytesBetweenCheckpoints bytes
// (a call's share is cut there); false when it said stop.
bool WriteAll(int fd, std::span<const std::span<const uint8_t>> pieces, const fs::path& path,
              const Checkpoint& checkpoint) {
  std::vector<iovec> vectors;
  vectors.reserve(pieces.size());
  for (const auto& piece : pieces) {
    if (!piece.empty()) vectors.push_back({const_cast<uint8_t*>(piece.data()), piece.size()});
  }
  size_t first = 0;
  size_t since_checkpoint = 0;
  while (first < vectors.size()) {
    int count = static_cast<int>(std::min<size_t>(vectors.size() - first, IOV_MAX));
    // Cut the call's share at the checkpoint's distance: the vector that
    // crosses it goes out only in part.
    iovec cut{};
    if (checkpoint) {
      const size_t budget = kBytesBetweenCheckpoints - since_checkpoint;
      size_t bytes = 0;
      int k = 0;
      while (k < count && bytes + vectors[first + k].iov_len <= budget) bytes += vectors[first + k++].iov_len;
      if (k < count) {
        cut = vectors[first + k];
        vectors[first + k].iov_len = budget - bytes;
        count = k + 1;
      }
    }
    const ssize_t n = ::writev(fd, vectors.data() + first, count);
    if (cut.iov_base != nullptr) vectors[first + count - 1] = cut;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, path);
    }
    // Step past what was written, possibly ending inside a piece.
    auto written = static_cast<size_t>(n);
    since_checkpoint += written;
    while (first < vectors.size() && written >= vectors[first].iov_len) written -= vectors[first++].iov_len;
    if (first < vectors.size()) {
      vectors[first].iov_base = static_cast<uint8_t*>(vectors[first].iov_base) + written;
      vectors[first].iov_len -= written;
      if (checkpoint && since_checkpoint >= kBytesBetweenCheckpoints) {
        since_checkpoint = 0;
        if (!checkpoint()) return false;
      }
    }
  }
  return true;
}

enum class Linked { kYes, kNameTaken, kNoWay };

// Links the open file fd under name, by the first of ways that works.
// kNoWay when none did: the kernel refuses the descriptor without a
// privilege, and /proc may not be mounted (a container, a chroot).
Linked LinkOpenFile(int fd, const fs::path& name, NamingWays ways) {
  if (ways.FromDescriptor) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return Linked::kYes;
    if (errno == EEXIST) return Linked::kNameTaken;
  }
  if (ways.ThroughProc) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return Linked::kYes;
    if (errno == EEXIST) return Linked::kNameTaken;
  }
  return Linked::kNoWay;
}

// The named way to a locked temporary: created, then locked. Between the
// two a clean-up of another run could take it for a leftover; it serves
// only where the file system or the kernel cannot link an unnamed file.
LockedTemporary CreateNamedTemporary(const fs::path& target) {
  for (int attempt = 1;; ++attempt) {
    fs::path temporary = TemporaryName(target);
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST && attempt < kTemporaryNameTries) continue;
      throw FileError(errno, target);
    }
    if (::flock(fd, LOCK_EX) != 0) {
      const int e = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      throw FileError(e, target);
    }
    return LockedTemporary{fd, std::move(temporary)};
  }
}

// Puts the file at temporary under target's name; the temporary goes
// whatever happens.
void RenameOver(const fs::path& temporary, const fs::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    throw FileError(e, target);
  }
}

}  // namespace

void KeepPermissions(int fd, const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 0777);
}

LockedTemporary CreateLockedTemporary(const fs::path& target, NamingWays ways) {
  // Locked while still unnamed, then linked under a temporary name: no
  // moment exists at which the name leads to an unlocked file.
  const std::string folder = target.parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) {
    if (::flock(fd, LOCK_EX) != 0) {
      const int e = errno;
      ::close(fd);
      throw FileError(e, target);
    }
    for (int attempt = 1; attempt <= kTemporaryNameTries; ++attempt) {
      fs::path temporary = TemporaryName(target);
      const Linked linked = LinkOpenFile(fd, temporary, ways);
      if (linked == Linked::kYes) return LockedTemporary{fd, std::move(temporary)};
      if (linked == Linked::kNoWay) break;
    }
    ::close(fd);
  }
  return CreateNamedTemporary(target);
}

std::optional<UnnamedFile> UnnamedFile::Open(const std::string& folder, std::string path, NamingWays ways) {
  // Readable too: where it cannot be linked, its bytes are copied out.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
    throw FileError(errno, path);
  }
  return UnnamedFile(fd, std::move(path), ways);
}

UnnamedFile::UnnamedFile(UnnamedFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), ways_(other.ways_) {
  other.fd_ = -1;
}

UnnamedFile& UnnamedFile::operator=(UnnamedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    ways_ = other.ways_;
  }
  return *this;
}

UnnamedFile::~UnnamedFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool UnnamedFile::Write(std::span<const std::span<const uint8_t>> pieces, const Checkpoint& checkpoint) {
  return WriteAll(fd_, pieces, path_, checkpoint);
}

// Naming a new file is one directory change instead of a create and a
// rename, which matters when an export writes thousands of files.
void UnnamedFile::Name(Durability durability) {
  if (durability == Durability::kSynced && ::fsync(fd_) != 0) throw FileError(errno, path_);
  const Linked linked = LinkOpenFile(fd_, path_, ways_);
  if (linked == Linked::kYes) return;
  if (linked == Linked::kNoWay) {
    CopyToName();
    return;
  }

  // Something has the name: the new file is named beside it and renamed
  // over it. The lock held while it carries that name tells a later
  // clean-up that its writer is still alive.
  KeepPermissions(fd_, path_);
  if (::flock(fd_, LOCK_EX) != 0) throw FileError(errno, path_);
  for (int attempt = 1;; ++attempt) {
    const fs::path temporary = TemporaryName(path_);
    const Linked beside = LinkOpenFile(fd_, temporary, ways_);
    if (beside == Linked::kYes) {
      RenameOver(temporary, path_);
      return;
    }
    if (beside == Linked::kNoWay || attempt == kTemporaryNameTries) break;
  }
  CopyToName();
}

// Without a way to link the file, its bytes go into a named temporary file
// that replaces the name when complete.
void UnnamedFile::CopyToName() {
  const LockedTemporary copy = CreateNamedTemporary(path_);
  const FileCloser closer{copy.Fd};
  try {
    std::vector<uint8_t> piece(kCopyPiece);
    for (off_t offset = 0;;) {
      const ssize_t n = ::pread(fd_, piece.data(), piece.size(), offset);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(errno, path_);
      }
      if (n == 0) break;
      const std::span<const uint8_t> pieces[] = {std::span<const uint8_t>(piece.data(), static_cast<size_t>(n))};
      WriteAll(copy.Fd, pieces, path_, {});
      offset += n;
    }
    KeepPermissions(copy.Fd, path_);
  } catch (...) {
    ::unlink(copy.Path.c_str());
    throw;
  }
  RenameOver(copy.Path, path_);
}

namespace {

// Writes into an unnamed file of the target's folder and names it only when
// complete, so at no moment does a half-written file carry a name. Returns
// nothing when the file system cannot make unnamed files, otherwise whether
// the file was written (false: the checkpoint abandoned it, and it vanishes
// unnamed).
std::optional<bool> WriteUnnamedThenLink(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                                         Durability durability, const Checkpoint& checkpoint) {
  std::optional<UnnamedFile> file = UnnamedFile::Open(path.parent_path().string(), path.string());
  if (!file) return std::nullopt;
  if (!file->Write(pieces, checkpoint)) return false;
  file->Name(durability);
  return true;
}

// The same with a named temporary file, for file systems without unnamed ones.
bool WriteNamedThenRename(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                          Durability durability, const Checkpoint& checkpoint) {
  const LockedTemporary temporary = CreateNamedTemporary(path);
  bool written = false;
  try {
    written = WriteAll(temporary.Fd, pieces, path, checkpoint);
    KeepPermissions(temporary.Fd, path);
    if (durability == Durability::kSynced && written && ::fsync(temporary.Fd) != 0) throw FileError(errno, path);
  } catch (...) {
    ::close(temporary.Fd);
    ::unlink(temporary.Path.c_str());
    throw;
  }
  if (!written) {
    ::close(temporary.Fd);
    ::unlink(temporary.Path.c_str());
    return false;
  }
  if (::close(temporary.Fd) != 0) {
    const int e = errno;
    ::unlink(temporary.Path.c_str());
    throw FileError(e, path);
  }
  RenameOver(temporary.Path, path);
  return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                         Durability durability, const Checkpoint& checkpoint) {
  if (const std::optional<bool> written = WriteUnnamedThenLink(path, pieces, durability, checkpoint)) return *written;
  return WriteNamedThenRename(path, pieces, durability, checkpoint);
}

void RemoveIfNoWriterHolds(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  const FileCloser closer{fd};
  // A lock that can be had means that no writer holds the file any more;
  // the file is removed only if the name still leads to the locked file.
  struct stat locked {}, named {};
  if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return;
  if (::lstat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
    ::unlink(path.c_str());
  }
}

void AppendToFile(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
  const std::span<const uint8_t> pieces[] = {bytes};
  WriteAll(fd, pieces, path, {});
}

void CutFileAt(int fd, uint64_t size, const fs::path& path) {
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) {
    throw FileError(errno, path);
  }
}

void SyncFile(int fd, const fs::path& path) {
  if (::fsync(fd) != 0) throw FileError(errno, path);
}

void CloseFile(int fd) { ::close(fd); }

void RenameFile(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw FileError(errno, to);
}

void RemoveFileQuietly(const fs::path& path) { ::unlink(path.c_str()); }

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace pixtrove
