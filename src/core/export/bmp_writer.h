#pragma once
// Writing a graphic's picture to its file, as BMP or, with the File format
// setting at PNG, as a PNG file (see graphic_file.h for the bytes).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/export/graphic_file.h"
#include "core/export/save_context.h"
#include "core/scan/game_data.h"

namespace pixtrove {

inline constexpr const char* kSaveBitmapCodeSource = "modGraphics_SaveBitmap";

// The text of tree node node_index (made safe as a file name: no '/', never
// "." or "..") and the extension of format (".bmp" or ".png"): the name of
// the node's graphic's file, and of its entry in a ZIP archive.
std::string SaveFileTitle(const std::vector<TreeNode>& tree, int32_t node_index, GraphicFileFormat format);

// SavePath followed by SaveFileTitle of the graphic on show.
std::string SaveFileName(const SaveContext& context);

// Writes picture to path in format, creating the last level of save_path
// when it is missing. The file appears under its name only when complete; a
// failure throws a ProgramError naming the file. A long file stops at
// checkpoints, when one is given; when that says no, the file is abandoned,
// the path keeps what it held, and the result is false. Touches nothing but
// the file system.
bool WriteGraphicFile(const Picture& picture, GraphicFileFormat format, const std::string& save_path,
                      const std::string& path, const Checkpoint& checkpoint = {});

// Runs write (a write into the save folder) and, when that fails because
// the folder's last level is missing, creates it and runs write once more:
// the folder is made when the first file finds it missing, rather than
// looked up again before each of thousands of files.
template <typename Write>
auto InSaveFolder(const std::string& save_path, const Write& write) -> decltype(write()) {
  try {
    return write();
  } catch (const ProgramError& error) {
    if (error.Number != kErrPathNotFound || save_path.empty() || FolderExists(PathFromText(save_path))) throw;
  }
  CreateFolder(PathFromText(save_path));
  return write();
}

// Writes the graphic on show to path in the File format setting (see
// WriteGraphicFile) and sets the saved mark.
bool SaveBitmap(const SaveContext& context, const std::string& path);

}  // namespace pixtrove
