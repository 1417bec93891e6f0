/*
 * Builds the program's one exception type. MakeError joins the standard description of a number
 * with an optional detail. FileError and FileProblem build on it and also record the file and a
 * short reason for a one-line report. Every error carries kErrorSource as its source.
 */
#include "core/base/errors.h"

#include <cerrno>
#include <cstring>

#include "core/base/path_text.h"
#include "core/base/file_io.h"

namespace pixtrove {

// The base class is built before the members, so description is still whole when runtime_error
// takes it and only then moved into Description; what() and Description read the same.
ProgramError::ProgramError(int32_t number, std::string description, std::string source)
    : std::runtime_error(description),
      Number(number),
      Description(std::move(description)),
      Source(std::move(source)) {}

namespace {
std::string_view StandardDescription(int32_t number) {
  switch (number) {
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrSubscript: return "Subscript out of range";
    case kErrInternal: return "Internal error";
    case kErrBadFileName: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrDiskFull: return "Disk full";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrBadFileFormat: return "Invalid file format";
    // Any number not listed, including 0, gets this generic text.
    default: return "Application-defined or object-defined error";
  }
}
}  // namespace

ProgramError MakeError(int32_t number, std::string_view detail) {
  const std::string_view standard = StandardDescription(number);
  std::string description;
  description.reserve(standard.size() + 2 + detail.size());
  description.append(standard);
  // MakeError(53, "gfx/a.pal") gives "File not found: gfx/a.pal"; an empty detail leaves the bare
  // description with no colon.
  if (!detail.empty()) description.append(": ").append(detail);
  return ProgramError(number, std::move(description), std::string(kErrorSource));
}

namespace {
bool ParentFolderMissing(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path();
  // A bare file name has an empty parent, so it never counts as a missing folder.
  return !parent.empty() && !FolderExists(parent);
}

ProgramError WithFile(ProgramError error, const std::filesystem::path& path, std::string reason) {
  error.File = path;
  error.Reason = std::move(reason);
  return error;
}
}  // namespace

// Example: ENOENT for "gfx/a.pal" with no gfx folder gives 76 and the detail "gfx/a.pal (No such
// folder)". An errno value not listed keeps 75, with the C library's text as the reason.
ProgramError FileError(int errno_value, const std::filesystem::path& path) {
  int32_t number = kErrPathFileAccess;
  std::string reason = std::strerror(errno_value);
  switch (errno_value) {
    case ENOENT:
      if (ParentFolderMissing(path)) {
        number = kErrPathNotFound;
        reason = "No such folder";
      } else {
        number = kErrFileNotFound;
      }
      break;
    case ENOTDIR: number = kErrPathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: number = kErrPermissionDenied; break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      number = kErrDiskFull; break;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: number = kErrBadFileName; break;
    case ENOMEM: number = kErrOutOfMemory; break;
    default: break;
  }
  std::string detail;
  detail.reserve(path.native().size() + reason.size() + 3);
  detail.append(PathText(path)).append(" (").append(reason).append(")");
  return WithFile(MakeError(number, detail), path, std::move(reason));
}

ProgramError FileProblem(int32_t number, const std::filesystem::path& path) {
  // The reason is the standard text itself, so FileProblem(62, p) has Reason "Input past end of
  // file".
  return WithFile(MakeError(number, PathText(path)), path, std::string(StandardDescription(number)));
}

}  // namespace pixtrove
