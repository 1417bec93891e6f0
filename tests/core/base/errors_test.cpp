// File errors name the file and say in a few words what went wrong with it.

#include "core/base/errors.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

// Each case pairs an errno with a path and the error number and reason text that FileError should
// give for them.
struct FileErrorCase {
  const char* name;
  int errno_value;
  const char* relative;  // below the temporary folder, which holds "present/"
  int32_t number;
  const char* reason;
};

class FileErrorTest : public ::testing::TestWithParam<FileErrorCase> {};

// The same ENOENT becomes file-not-found when the file's folder exists and path-not-found when
// that folder, or any folder above it, is absent.
TEST_P(FileErrorTest, NamesTheFileAndTheReason) {
  testing::TempFolder dir;
  fs::create_directory(dir.Path() / "present");
  const FileErrorCase& c = GetParam();
  const fs::path path = dir.Path() / c.relative;
  const ProgramError error = FileError(c.errno_value, path);
  EXPECT_EQ(error.Number, c.number);
  EXPECT_EQ(error.File, path);
  EXPECT_EQ(error.Reason, c.reason);
  // The window's report still carries the file in its description.
  EXPECT_NE(error.Description.find(path.string()), std::string::npos);
}

// The last argument makes each case's name field the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrorTest,
    ::testing::Values(FileErrorCase{"MissingFileInAFolderThatExists", ENOENT, "present/a.bmp", kErrFileNotFound,
                                    "No such file or directory"},
                      FileErrorCase{"FolderOfTheFileMissing", ENOENT, "absent/a.bmp", kErrPathNotFound,
                                    "No such folder"},
                      FileErrorCase{"ParentOfTheFolderMissing", ENOENT, "absent/deeper/a", kErrPathNotFound,
                                    "No such folder"},
                      FileErrorCase{"Refused", EACCES, "present/a.bmp", kErrPermissionDenied, "Permission denied"},
                      FileErrorCase{"DiskFull", ENOSPC, "present/a.bmp", kErrDiskFull, "No space left on device"}),
    [](const ::testing::TestParamInfo<FileErrorCase>& info) { return std::string(info.param.name); });

// CreateFolder does not make missing parents; it throws path-not-found naming the target itself,
// not the missing parent.
TEST(CreateFolder, AFolderWhoseParentIsMissingIsNoSuchFolder) {
  testing::TempFolder dir;
  const fs::path target = dir.Path() / "no" / "such";
  try {
    CreateFolder(target);
    FAIL() << "created " << target;
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.Number, kErrPathNotFound);
    EXPECT_EQ(error.File, target);
    EXPECT_EQ(error.Reason, "No such folder");
  }
}

// Asking for 10 bytes from a 3-byte file throws an error that names the file and gives the
// past-end reason.
TEST(InputFile, AShortFileNamesItself) {
  testing::TempFolder dir;
  const fs::path file = dir.Write("short.dat", {1, 2, 3});
  try {
    (void)InputFile(file).ReadAt(0, 10);
    FAIL() << "read past the end";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.Number, kErrInputPastEnd);
    EXPECT_EQ(error.File, file);
    EXPECT_EQ(error.Reason, "Input past end of file");
  }
}

}  // namespace
}  // namespace pixtrove
