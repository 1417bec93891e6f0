#include "app/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    if (n == 0) throw MakeError(kErrInputPastEnd, path_.string());
    done += static_cast<size_t>(n);
  }
}

std::vector<uint8_t> InputFile::ReadAt(uint64_t offset, size_t length) const {
  if (offset > length_ || length > length_ - offset) {
    throw MakeError(kErrInputPastEnd, path_.string());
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

void WriteAll(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, path);
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                         Durability durability) {
  // The temporary name starts with a dot so that a folder listing in a file
  // manager does not show it as one more picture while it is being written.
  const fs::path temporary =
      path.parent_path() / ("." + path.filename().string() + TemporarySuffix());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError(errno, path);
  try {
    for (const auto& piece : pieces) WriteAll(fd, piece, path);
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

void WriteFileAtomically(const fs::path& path, std::string_view text, Durability durability) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const std::span<const uint8_t> pieces[] = {bytes};
  WriteFileAtomically(path, pieces, durability);
}

}  // namespace pixtrove
