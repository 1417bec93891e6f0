#include "support/game_folder_builder.h"

#include <filesystem>

namespace pixtrove::testing {

void MakeMinimalGameFolder(const TempFolder& folder, bool with_palettes, std::string_view gfx) {
  const std::string base(gfx);
  std::filesystem::create_directories(folder.Path() / base / "Fonts");
  std::filesystem::create_directories(folder.Path() / base / "Res");
  if (!with_palettes) return;
  for (const char* name : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"}) {
    folder.Write(base + "/" + name);
  }
}

}  // namespace pixtrove::testing
