// Checks the language and help files that ship with the program: the built
// .lng files beside the executables and the help files in the source tree.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/language.h"
#include "core/app/program.h"
#include "core/app/read_language.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder = PIXTROVE_TEST_BIN_DIR;
const fs::path kHelpFolder = fs::path(PIXTROVE_SOURCE_DIR) / "resources" / "Help";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The slots that share one menu, so their "&" letters must differ. The
// context menu reuses the captions of Save Graphic, Normal Size and Map
// Palette.
const struct {
  const char* menu;
  std::vector<int> slots;
} kMenus[] = {
    {"menu bar", {6, 13, 18, 21, 25}},
    {"File", {7, 8, 9, 10, 11, 12}},
    {"Edit", {14, 15, 16, 17}},
    {"View", {19, 20, 138}},
    {"Options", {22, 23, 24}},
    {"Help", {26, 27, 28, 29, 30}},
    {"context", {9, 19, 17}},
};

// The letter after the single "&" of a caption, lower-cased when it is ASCII;
// empty when the caption has no "&" or more than one.
std::string AcceleratorOf(const std::string& caption) {
  const size_t amp = caption.find('&');
  if (amp == std::string::npos || amp + 1 >= caption.size() || caption.find('&', amp + 1) != std::string::npos) {
    return "";
  }
  const auto lead = static_cast<unsigned char>(caption[amp + 1]);
  if (lead < 0x80) return std::string(1, static_cast<char>(std::tolower(lead)));
  size_t end = amp + 2;
  while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) ++end;
  return caption.substr(amp + 1, end - amp - 1);
}

std::string AsciiLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::set<std::string> TopicAnchors(const std::string& html) {
  static const std::regex anchor(R"re(id="(topic-\d+)")re");
  std::set<std::string> anchors;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it) {
    anchors.insert((*it)[1]);
  }
  return anchors;
}

// The preformatted blocks: the ZIP library's licence, which every help file
// keeps in its original English.
std::vector<std::string> PreformattedBlocks(const std::string& html) {
  static const std::regex pre(R"(<pre>([\s\S]*?)</pre>)");
  std::vector<std::string> blocks;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pre); it != std::sregex_iterator(); ++it) {
    blocks.push_back((*it)[1]);
  }
  return blocks;
}

class LanguageFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageFiles, HasEvery133SlotsAndReadsWithoutError) {
  const std::string name = GetParam();
  const std::string file = ReadFile(kBinFolder / "Language" / (name + ".lng"));
  ASSERT_FALSE(file.empty()) << name << ".lng not built";

  std::vector<std::string> slots;
  size_t position = 0;
  while (position < file.size()) {
    const size_t end = file.find("\r\n", position);
    ASSERT_NE(end, std::string::npos) << "line " << slots.size() << " does not end with CR LF";
    slots.push_back(DecodeLanguageLine(std::string_view(file).substr(position, end - position),
                                       LanguageCodePage(name)));
    position = end + 2;
  }
  ASSERT_EQ(slots.size(), static_cast<size_t>(kLangTextCount));

  EXPECT_EQ(slots[1], name);
  EXPECT_FALSE(slots[3].empty()) << "the message after a change of language";
  EXPECT_GE(slots[103].size(), 3u);
  EXPECT_EQ(slots[103].front(), '/');
  EXPECT_EQ(slots[103].back(), '/');

  for (const auto& menu : kMenus) {
    std::map<std::string, int> taken;
    for (const int slot : menu.slots) {
      const std::string letter = AcceleratorOf(slots[slot]);
      EXPECT_FALSE(letter.empty()) << name << " slot " << slot << " \"" << slots[slot] << "\" needs one \"&\"";
      if (letter.empty()) continue;
      const auto [it, fresh] = taken.emplace(letter, slot);
      EXPECT_TRUE(fresh) << name << " " << menu.menu << " menu: \"&" << letter << "\" of slot " << slot
                         << " is also slot " << it->second;
    }
  }

  // The tree labels name the saved files: two equal ones would overwrite
  // each other's files. Letter case is ignored, as on a Windows disk.
  for (int a = 58; a <= 64; ++a) {
    for (int b = a + 1; b <= 64; ++b) {
      EXPECT_NE(AsciiLower(slots[a]), AsciiLower(slots[b])) << name << " slots " << a << " and " << b;
    }
  }

  // The program's own reading agrees.
  testing::TestHost host;
  Program program(host, kBinFolder);
  program.DataFolders = {kBinFolder};
  ReadLanguage(program, name);
  EXPECT_TRUE(host.Errors.empty());
  for (int slot = 0; slot < kLangTextCount; ++slot) EXPECT_EQ(program.LangText[slot], slots[slot]);
}

TEST_P(LanguageFiles, HelpFileHasTheEnglishTopicsAndLicence) {
  const std::string name = GetParam();
  const std::string english = ReadFile(kHelpFolder / "Pixtrove_English.html");
  const std::string help = ReadFile(kHelpFolder / ("Pixtrove_" + name + ".html"));
  ASSERT_FALSE(help.empty()) << "Pixtrove_" << name << ".html missing";
  EXPECT_EQ(TopicAnchors(english).size(), 37u);
  EXPECT_EQ(TopicAnchors(help), TopicAnchors(english));
  EXPECT_EQ(PreformattedBlocks(help), PreformattedBlocks(english));
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFiles, ::testing::Values("English", "Deutsch", "Nederlands", "Polski"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace pixtrove
