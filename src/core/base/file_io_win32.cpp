#include "core/base/file_io.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/base/errors.h"
#include "core/base/path_text.h"
#include "core/base/temporary_name.h"

// Files on Windows, through the wide-character API only: every path is
// UTF-16 here, whatever the ANSI code page. An open file is kept as a C
// runtime descriptor over its handle, so the portable interface's int stays
// what it is elsewhere.

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

// The most bytes one WriteFile or ReadFile call is given.
constexpr DWORD kLargestTransfer = 1u << 30;
// The low-level descriptors of the C runtime the program links with.
constexpr size_t kRuntimeDescriptorLimit = 2048;
// Everything a lock covers: the whole file, however long it grows.
constexpr DWORD kWholeFileLow = MAXDWORD;
constexpr DWORD kWholeFileHigh = MAXDWORD;
// Any process may read, write, rename or remove a file the program holds
// open, as elsewhere; the locks guard what needs guarding.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The C library's error number for a system error, so one error report
// serves every system.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    default: return EIO;
  }
}

ProgramError LastError(const fs::path& path) { return FileError(ErrnoOf(::GetLastError()), path); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A descriptor that owns handle; the handle is closed when that fails.
int DescriptorOf(HANDLE handle, const fs::path& path) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    throw FileError(EMFILE, path);
  }
  return fd;
}

DWORD Attributes(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

struct FileCloser {
  int fd;
  ~FileCloser() { ::_close(fd); }
};

bool LockWhole(HANDLE handle, DWORD flags) {
  OVERLAPPED from_start{};
  return ::LockFileEx(handle, flags, 0, kWholeFileLow, kWholeFileHigh, &from_start) != 0;
}

// All pieces at the file's current position; with a checkpoint, it is asked
// after every kBytesBetweenCheckpoints bytes; false when it said stop.
bool WriteAll(HANDLE handle, std::span<const std::span<const uint8_t>> pieces, const fs::path& path,
              const Checkpoint& checkpoint) {
  size_t since_checkpoint = 0;
  for (const auto& piece : pieces) {
    size_t done = 0;
    while (done < piece.size()) {
      size_t share = std::min<size_t>(piece.size() - done, kLargestTransfer);
      if (checkpoint) share = std::min(share, kBytesBetweenCheckpoints - since_checkpoint);
      DWORD written = 0;
      if (::WriteFile(handle, piece.data() + done, static_cast<DWORD>(share), &written, nullptr) == 0) {
        throw LastError(path);
      }
      done += written;
      since_checkpoint += written;
      if (checkpoint && since_checkpoint >= kBytesBetweenCheckpoints) {
        since_checkpoint = 0;
        if (!checkpoint()) return false;
      }
    }
  }
  return true;
}

// Creates and locks a fresh temporary beside target. Windows makes no
// unnamed files, so the name exists from the start; the lock, taken before
// anything is written, tells another run's clean-up that a writer is alive.
LockedTemporary CreateNamedTemporary(const fs::path& target) {
  for (int attempt = 1;; ++attempt) {
    fs::path temporary = TemporaryName(target);
    const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS && attempt < kTemporaryNameTries) continue;
      throw LastError(target);
    }
    if (!LockWhole(handle, LOCKFILE_EXCLUSIVE_LOCK)) {
      const ProgramError error = LastError(target);
      ::CloseHandle(handle);
      ::DeleteFileW(temporary.c_str());
      throw error;
    }
    return LockedTemporary{DescriptorOf(handle, target), std::move(temporary)};
  }
}

// Puts the file at temporary under target's name in one step, written
// through to the disk; the temporary goes whatever happens.
void RenameOver(const fs::path& temporary, const fs::path& target) {
  if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const ProgramError error = LastError(target);
    ::DeleteFileW(temporary.c_str());
    throw error;
  }
}

int64_t TimeValue(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

uint64_t SizeValue(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

}  // namespace

InputFile::InputFile(const fs::path& path) : path_(path) {
  // A folder cannot be opened as a file here; it is named as what it is.
  const DWORD attributes = Attributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw FileError(EISDIR, path);
  }
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw LastError(path);
  // A device or a pipe has no bytes at offsets.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    const DWORD type = ::GetFileType(handle);
    ::CloseHandle(handle);
    throw FileError(type == FILE_TYPE_PIPE ? ESPIPE : ENODEV, path);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(handle, &info) == 0) {
    const ProgramError error = LastError(path);
    ::CloseHandle(handle);
    throw error;
  }
  fd_ = DescriptorOf(handle, path);
  length_ = SizeValue(info.nFileSizeHigh, info.nFileSizeLow);
  device_ = info.dwVolumeSerialNumber;
  inode_ = SizeValue(info.nFileIndexHigh, info.nFileIndexLow);
  changed_s_ = TimeValue(info.ftLastWriteTime);
  changed_ns_ = TimeValue(info.ftCreationTime);
}

bool InputFile::StillAtPath() const {
  // Without opening the file again, Windows tells its size and times: a
  // write, a truncation or another file put under the name changes them.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(path_.c_str(), GetFileExInfoStandard, &data) == 0) return false;
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         SizeValue(data.nFileSizeHigh, data.nFileSizeLow) == length_ && TimeValue(data.ftLastWriteTime) == changed_s_ &&
         TimeValue(data.ftCreationTime) == changed_ns_;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::_close(fd_);
}

void InputFile::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  const HANDLE handle = HandleOf(fd_);
  size_t done = 0;
  while (done < out.size()) {
    const uint64_t at = offset + done;
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD read = 0;
    const DWORD share = static_cast<DWORD>(std::min<size_t>(out.size() - done, kLargestTransfer));
    if (::ReadFile(handle, out.data() + done, share, &read, &position) == 0) {
      if (::GetLastError() == ERROR_HANDLE_EOF) throw FileProblem(kErrInputPastEnd, path_);
      throw LastError(path_);
    }
    if (read == 0) throw FileProblem(kErrInputPastEnd, path_);
    done += read;
  }
}

uint64_t FileLength(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == 0) throw LastError(path);
  return SizeValue(data.nFileSizeHigh, data.nFileSizeLow);
}

bool FileExists(const fs::path& path) { return TypeOfPath(path) == PathType::kFile; }

bool FolderExists(const fs::path& path) { return TypeOfPath(path) == PathType::kFolder; }

PathType TypeOfPath(const fs::path& path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return ::GetLastError() == ERROR_ACCESS_DENIED ? PathType::kNoAccess : PathType::kNone;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathType::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return PathType::kOther;
  return PathType::kFile;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  // Opened for no access at all, which any file allows, folders too; a link
  // is followed to its target.
  const auto identity = [](const fs::path& path) -> std::optional<std::pair<DWORD, uint64_t>> {
    const HANDLE handle = ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber, SizeValue(info.nFileIndexHigh, info.nFileIndexLow)};
  };
  const auto first = identity(a);
  return first && first == identity(b);
}

bool NameTaken(const fs::path& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  const fs::path pattern = (folder.empty() ? fs::path(".") : folder) / "*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
        error == ERROR_INVALID_NAME) {
      return names;
    }
    throw FileError(ErrnoOf(error), folder);
  }
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(PathText(fs::path(found.cFileName)));
  } while (::FindNextFileW(search, &found) != 0);
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error != ERROR_NO_MORE_FILES) throw FileError(ErrnoOf(error), folder);
  return names;
}

void CreateFolder(const fs::path& path) {
  if (FolderExists(path)) return;
  fs::path target = path;
  if (!target.has_filename()) target = target.parent_path();  // "a\b\" -> "a\b"
  if (::CreateDirectoryW(target.c_str(), nullptr) == 0 && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    throw LastError(target);
  }
}

size_t OpenFileLimit() { return kRuntimeDescriptorLimit; }

void DeleteFileIfExists(const fs::path& path) {
  if (::DeleteFileW(path.c_str()) == 0) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) throw FileError(ErrnoOf(error), path);
  }
}

// Access lists are inherited from the folder on Windows: a replacing file
// gets the same rights as the one it replaces without being told.
void KeepPermissions(int, const fs::path&) {}

LockedTemporary CreateLockedTemporary(const fs::path& target, NamingWays) { return CreateNamedTemporary(target); }

// Windows has no unnamed files; writers take the named temporary's way.
std::optional<UnnamedFile> UnnamedFile::Open(const std::string&, std::string, NamingWays) { return std::nullopt; }

UnnamedFile::UnnamedFile(UnnamedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), ways_(other.ways_) {}

UnnamedFile& UnnamedFile::operator=(UnnamedFile&& other) noexcept {
  if (this != &other) {
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    ways_ = other.ways_;
  }
  return *this;
}

UnnamedFile::~UnnamedFile() = default;

bool UnnamedFile::Write(std::span<const std::span<const uint8_t>>, const Checkpoint&) {
  throw MakeError(kErrInternal, path_);
}

void UnnamedFile::Name(Durability) { throw MakeError(kErrInternal, path_); }

void UnnamedFile::CopyToName() { throw MakeError(kErrInternal, path_); }

bool WriteFileAtomically(const fs::path& path, std::span<const std::span<const uint8_t>> pieces,
                         Durability durability, const Checkpoint& checkpoint) {
  const LockedTemporary temporary = CreateNamedTemporary(path);
  bool written = false;
  try {
    const HANDLE handle = HandleOf(temporary.Fd);
    written = WriteAll(handle, pieces, path, checkpoint);
    if (durability == Durability::kSynced && written && ::FlushFileBuffers(handle) == 0) throw LastError(path);
  } catch (...) {
    ::_close(temporary.Fd);
    ::DeleteFileW(temporary.Path.c_str());
    throw;
  }
  ::_close(temporary.Fd);
  if (!written) {
    ::DeleteFileW(temporary.Path.c_str());
    return false;
  }
  // The replacing file is an ordinary one; the temporary was hidden.
  ::SetFileAttributesW(temporary.Path.c_str(), FILE_ATTRIBUTE_NORMAL);
  RenameOver(temporary.Path, path);
  return true;
}

void RemoveIfNoWriterHolds(const fs::path& path) {
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  // A lock that can be had means that no writer holds the file any more;
  // the file is removed through this handle, so it is the locked one.
  if (::GetFileType(handle) == FILE_TYPE_DISK && LockWhole(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY)) {
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof(remove));
  }
  ::CloseHandle(handle);
}

void AppendToFile(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
  const std::span<const uint8_t> pieces[] = {bytes};
  WriteAll(HandleOf(fd), pieces, path, {});
}

void CutFileAt(int fd, uint64_t size, const fs::path& path) {
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  if (::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) == 0 || ::SetEndOfFile(handle) == 0) throw LastError(path);
}

void SyncFile(int fd, const fs::path& path) {
  if (::FlushFileBuffers(HandleOf(fd)) == 0) throw LastError(path);
}

void CloseFile(int fd) { ::_close(fd); }

void RenameFile(const fs::path& from, const fs::path& to) {
  // The file keeps the hidden attribute of its temporary name otherwise.
  ::SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    throw LastError(to);
  }
}

void RemoveFileQuietly(const fs::path& path) { ::DeleteFileW(path.c_str()); }

// MOVEFILE_WRITE_THROUGH has already put each rename on the disk.
void SyncFolder(const fs::path&) {}

}  // namespace pixtrove
