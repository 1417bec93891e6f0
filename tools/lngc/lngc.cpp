// Builds a language file from its readable source.
//
// The source is UTF-8 text with one slot per line: the slot number, a tab and
// the text ("007<TAB>Scan &Game"). Lines starting with '#' and empty lines are
// comments. Every slot from 0 to 132 must appear exactly once. The output is
// the stored form the program reads: one line per slot in slot order, CR LF,
// in the language's code page with the character shift applied. The source's
// file name without its extension names the language ("Polski.txt"), and so
// chooses the code page, as the program's own file name does when it reads.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/language.h"

namespace {

int Fail(const std::string& where, const std::string& message) {
  std::cerr << where << ": " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pixtrove-lngc <source.txt> <output.lng>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(argv[1], "cannot open");

  const pixtrove::CodePage code_page =
      pixtrove::LanguageCodePage(std::filesystem::path(argv[1]).stem().string());
  std::vector<std::string> slots(pixtrove::kLangTextCount);
  std::vector<bool> seen(pixtrove::kLangTextCount, false);
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    const std::string where = std::string(argv[1]) + ":" + std::to_string(line_number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) return Fail(where, "expected <slot><TAB><text>");
    int slot = 0;
    for (size_t i = 0; i < tab; ++i) {
      if (line[i] < '0' || line[i] > '9') return Fail(where, "slot is not a number");
      slot = slot * 10 + (line[i] - '0');
      if (slot >= pixtrove::kLangTextCount) return Fail(where, "slot out of range");
    }
    if (seen[slot]) return Fail(where, "slot " + std::to_string(slot) + " given twice");
    seen[slot] = true;
    try {
      slots[slot] = pixtrove::EncodeLanguageLine(line.substr(tab + 1), code_page);
    } catch (const std::exception& e) {
      return Fail(where, e.what());
    }
  }
  for (int slot = 0; slot < pixtrove::kLangTextCount; ++slot) {
    if (!seen[slot]) return Fail(argv[1], "slot " + std::to_string(slot) + " is missing");
  }

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  for (const std::string& stored : slots) out << stored << "\r\n";
  if (!out) return Fail(argv[2], "cannot write");
  return 0;
}
