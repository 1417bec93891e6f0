#pragma once
// The one exception type of the program. A failed file or arithmetic operation
// throws it; only the procedures that own an error handler catch it and turn it
// into the error report (number, description, source, and the code source of
// the procedure that caught it).

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pixtrove {

// Error numbers, kept to the classic numbering so that reports read familiarly
// to users who met these messages in the game's era.
enum ErrorNumber : int32_t {
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrInternal = 51,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrDiskFull = 61,
  kErrInputPastEnd = 62,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrBadFileFormat = 321,
};

class ProgramError : public std::runtime_error {
 public:
  ProgramError(int32_t number, std::string description, std::string source);

  int32_t Number;
  std::string Description;
  std::string Source;
  // For a failed file operation: the file concerned and what went wrong with
  // it in a few words, so a one-line report can say "<file>: <reason>".
  // Empty for other errors.
  std::filesystem::path File;
  std::string Reason;
};

// The component name every error of the program carries as its source.
inline constexpr std::string_view kErrorSource = "Pixtrove";

// An error with the standard description of its number, optionally followed by
// a detail (typically the file concerned).
ProgramError MakeError(int32_t number, std::string_view detail = {});

// An error for a failed file operation, from the C library's errno value. A
// path whose folder does not exist is "Path not found" ("No such folder"),
// not "File not found": the missing piece is the folder, not the file.
ProgramError FileError(int errno_value, const std::filesystem::path& path);

// An error about a file with a reason of the program's own ("Input past end of
// file" for a file shorter than its contents claim).
ProgramError FileProblem(int32_t number, const std::filesystem::path& path);

}  // namespace pixtrove
