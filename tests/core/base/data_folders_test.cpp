// The program's data files are found beside the executable, or in the
// installed layout's share folder next to its bin folder, wherever that is.

#include <gtest/gtest.h>

#include "core/base/language.h"
#include "core/app/program.h"
#include "core/app/read_language.h"
#include "core/base/program_places.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDataFolders, BesideTheExecutableThenTheInstalledShareFolder) {
  const fs::path bin = "/opt/odd prefix/bin";
  EXPECT_EQ(ProgramDataFolders(bin), (std::vector<fs::path>{bin, "/opt/odd prefix/share/pixtrove"}));
}

TEST(ProgramDataFolders, AnInstalledLayoutFindsItsLanguageFiles) {
  testing::TempFolder prefix;
  fs::create_directory(prefix.Path() / "bin");
  const fs::path installed = prefix.WriteText("share/pixtrove/Language/English.lng", "x");
  testing::TestHost host;
  const Program program(host, prefix.Path() / "bin", prefix.Path() / "Pixtrove.ini");
  EXPECT_EQ(fs::weakly_canonical(LanguageFilePath(program, "English")), fs::weakly_canonical(installed));

  // A copy beside the executable wins (a build tree, a portable copy).
  const fs::path beside = prefix.WriteText("bin/Language/English.lng", "y");
  EXPECT_EQ(LanguageFilePath(program, "English"), beside);
}

}  // namespace
}  // namespace pixtrove
