#include "core/base/messages.h"

#include <fstream>
#include <sstream>

#include "core/base/errors.h"
#include "core/base/host.h"
#include "core/base/numbers.h"

namespace pixtrove {

MessageResult ShowMessage(Host& host, const std::string& text, MessageStyle style) {
  return host.ShowMessage(text, style, std::string(kProgramTitle));
}

namespace {

// Characters, not bytes: the heading may hold accented letters.
size_t CountCharacters(std::string_view utf8) {
  size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::string ErrorReportText(const LangTexts& texts, const ProgramError& error,
                            std::string_view code_source) {
  const bool built_in = texts[kSlotErrorHeading].empty();
  const std::string heading = built_in ? "An error has occurred, try again!" : texts[kSlotErrorHeading];
  const std::string number_label = built_in ? "Error Number" : texts[kSlotErrorNumber];
  const std::string description_label = built_in ? "Description" : texts[kSlotErrorDescription];
  const std::string source_label = built_in ? "Error Source" : texts[kSlotErrorSource];
  const std::string code_label = built_in ? "Code Source" : texts[kSlotErrorCodeSource];

  std::string text = heading + "\r\n";
  text += std::string(CountCharacters(heading), '-') + "\r\n";
  text += number_label + "\t : " + std::to_string(error.Number) + "\r\n";
  text += description_label + "\t : " + error.Description + "\r\n";
  text += source_label + "\t : " + error.Source + "\r\n";
  text += code_label + "\t : " + std::string(code_source);
  return text;
}

void ReportError(Host& host, const LangTexts& texts, const ProgramError& error,
                 std::string_view code_source) {
  host.ShowErrorReport(ErrorReportText(texts, error, code_source), error, code_source);
}

std::optional<MemoryFigures> ReadMemoryFigures(const std::filesystem::path& meminfo) {
  std::ifstream in(meminfo);
  if (!in) return std::nullopt;
  MemoryFigures figures;
  int found = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    uint64_t kilobytes = 0;
    if (!(fields >> name >> kilobytes)) continue;
    const uint64_t bytes = kilobytes * 1024;
    if (name == "MemTotal:") figures.TotalPhysical = bytes, ++found;
    else if (name == "MemAvailable:") figures.FreePhysical = bytes, ++found;
    else if (name == "SwapTotal:") figures.TotalPageFile = bytes, ++found;
    else if (name == "SwapFree:") figures.FreePageFile = bytes, ++found;
  }
  if (found < 4) return std::nullopt;
  return figures;
}

namespace {
std::string Megabytes(uint64_t bytes) {
  return std::to_string(static_cast<int64_t>(RoundHalfEven(static_cast<double>(bytes) / 1048576.0)));
}
}  // namespace

std::string MemoryStatusText(const LangTexts& texts, const MemoryFigures& figures) {
  // The load is the share of physical memory in use, as a whole percentage.
  const uint64_t used = figures.TotalPhysical - std::min(figures.FreePhysical, figures.TotalPhysical);
  const double load =
      figures.TotalPhysical == 0 ? 0.0 : 100.0 * static_cast<double>(used) / static_cast<double>(figures.TotalPhysical);
  std::string text = texts[kSlotMemoryLoad] + ": " + std::to_string(static_cast<int64_t>(RoundHalfEven(load))) + " %\r\n";
  text += "\r\n";
  text += texts[kSlotMemoryPhysical] + ": " + Megabytes(figures.FreePhysical) + " " + texts[kSlotMemoryOf] + " " +
          Megabytes(figures.TotalPhysical) + " " + texts[kSlotMemoryUnit] + "\r\n";
  text += "\r\n";
  text += texts[kSlotMemoryPageFile] + ": " + Megabytes(figures.FreePageFile) + " " + texts[kSlotMemoryOf] + " " +
          Megabytes(figures.TotalPageFile) + " " + texts[kSlotMemoryUnit];
  return text;
}

void ShowMemoryStatus(Host& host, const LangTexts& texts) {
  const MemoryFigures figures = ReadMemoryFigures().value_or(MemoryFigures{});
  host.ShowMessage(MemoryStatusText(texts, figures), kStyleInformation, texts[kSlotMemoryTitle]);
}

}  // namespace pixtrove
