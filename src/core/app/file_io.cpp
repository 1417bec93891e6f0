#include "app/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>

#include "app/errors.h"

namespace pixtrove {

namespace fs = std::filesystem;

InputFile::InputFile(const fs::path& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw FileError(errno, path);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int e = errno;
    ::close(fd_);
    throw FileError(e, path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw FileError(EISDIR, path);
  }
  length_ = static_cast<uint64_t>(st.st_size);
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

std::vector<uint8_t> InputFile::ReadAt(uint64_t offset, size_t length) const {
  if (offset > length_ || length > length_ - offset) {
    throw FileProblem(kErrInputPastEnd, path_);
  }
  std::vector<uint8_t> bytes(length);
  ReadAt(offset, bytes);
  return bytes;
}

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
  InputFile file(path);
  return file.ReadAt(0, static_cast<size_t>(file.Length()));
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

void CreateFolder(const fs::path& path) {
  if (FolderExists(path)) return;
  fs::path target = path;
  if (!target.has_filename()) target = target.parent_path();  // "a/b/" -> "a/b"
  if (::mkdir(target.c_str(), 0777) != 0 && errno != EEXIST) throw FileError(errno, target);
}

void DeleteFileIfExists(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError(errno, path);
}

namespace {

std::string TemporarySuffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix = ".part-";
  for (int i = 0; i < 8; ++i) suffix += kDigits[generator() % 36];
  return suffix;
}

// All pieces with as few system calls as the kernel allows (one, normally).
void WriteAll(int fd, std::span<const std::span<const uint8_t>> pieces, const fs::path& path) {
  std::vector<iovec> vectors;
  for (const auto& piece : pieces) {
    if (!piece.empty()) vectors.push_back({const_cast<uint8_t*>(piece.data()), piece.size()});
  }
  size_t first = 0;
  while (first < vectors.size()) {
    const int count = static_cast<int>(std::min<size_t>(vectors.size() - first, IOV_MAX));
    const ssize_t n = ::writev(fd, vectors.data() + first, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, path);
    }
    // Step past what was written, possibly ending inside a piece.
    auto written = static_cast<size_t>(n);
    while (first < vectors.size() && written >= vectors[first].iov_len) written -= vectors[first++].iov_len;
    if (first < vectors.size()) {
      vectors[first].iov_base = static_cast<uint8_t*>(vectors[first].iov_base) + written;
      vectors[first].iov_len -= written;
    }
  }
}

}  // namespace

namespace {

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

fs::path TemporaryName(const fs::path& path) {
  // The temporary name starts with a dot so that a file manager does not show
  // it as one more picture while it exists.
  return path.parent_path() / ("." + path.filename().string() + TemporarySuffix());
}

// Writes into an unnamed file of the target's folder and names it only when
// complete, so at no moment does a half-written file carry a name. Naming a
// new file is then one directory change instead of a create and a rename,
// which matters when an export writes thousands of files. Returns false when
// the file system cannot make unnamed files.
bool WriteUnnamedThenLink(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                          Durability durability) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    throw FileError(errno, path);
  }
  const FileCloser closer{fd};
  WriteAll(fd, pieces, path);
  if (durability == Durability::kSynced && ::fsync(fd) != 0) throw FileError(errno, path);

  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == ENOENT && !FolderExists("/proc/self/fd")) return false;  // no /proc to link through
  if (errno != EEXIST) throw FileError(errno, path);

  // An existing file is replaced in one step: the new one is named beside it
  // and renamed over it.
  const fs::path temporary = TemporaryName(path);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    throw FileError(errno, path);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    throw FileError(e, path);
  }
  return true;
}

// The same with a named temporary file, for file systems without unnamed ones.
void WriteNamedThenRename(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                          Durability durability) {
  const fs::path temporary = TemporaryName(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError(errno, path);
  try {
    WriteAll(fd, pieces, path);
    if (durability == Durability::kSynced && ::fsync(fd) != 0) throw FileError(errno, path);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    throw FileError(e, path);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    throw FileError(e, path);
  }
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                         Durability durability) {
  if (!WriteUnnamedThenLink(path, pieces, durability)) WriteNamedThenRename(path, pieces, durability);
}

void WriteFileAtomically(const fs::path& path, std::string_view text, Durability durability) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const std::span<const uint8_t> pieces[] = {bytes};
  WriteFileAtomically(path, pieces, durability);
}

}  // namespace pixtrove
