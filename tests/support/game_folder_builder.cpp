/*
 * Creates the graphics folder with its Fonts and Res subfolders. Unless palettes is kNone, it then
 * adds seven palette files, each either empty or a palette of value-initialised colours.
 */
#include "support/game_folder_builder.h"

#include <filesystem>

#include "sample_game/writers/game_writers.h"

namespace pixtrove::testing {

void MakeMinimalGameFolder(const TempFolder& folder, RequiredPalettes palettes, std::string_view gfx) {
  const std::string base(gfx);
  std::filesystem::create_directories(folder.Path() / base / "Fonts");
  std::filesystem::create_directories(folder.Path() / base / "Res");
  if (palettes == RequiredPalettes::kNone) return;
  const std::vector<uint8_t> content =
      palettes == RequiredPalettes::kReadable ? writers::PaletteFile(writers::Colours{}) : std::vector<uint8_t>{};
  for (const char* name : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"}) {
    folder.Write(base + "/" + name, content);
  }
}

}  // namespace pixtrove::testing
