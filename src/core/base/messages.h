#pragma once
// Message boxes, the error report and the memory status box: their texts and
// layouts. The boxes themselves are the host's.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/error_report.h"
#include "core/base/language.h"
#include "core/base/message_style.h"

namespace pixtrove {

class Host;
class ProgramError;

inline constexpr std::string_view kProgramTitle = "Pixtrove";

// A message box with the program title as caption.
MessageResult ShowMessage(Host& host, const std::string& text, MessageStyle style);

// The report on an error caught by the procedure named code_source, in
// texts' language (English where a slot is still empty, before any language
// file has been read).
ErrorReport MakeErrorReport(const LangTexts& texts, const ProgramError& error, std::string_view code_source);

// The report as plain text: the summary, an empty line, and the rows with
// their values lined up (for a fixed-width font; a window lays them out as a
// table).
std::string ErrorReportText(const ErrorReport& report);
std::string ErrorReportText(const LangTexts& texts, const ProgramError& error,
                            std::string_view code_source);

// Shows the error report for an error caught by the procedure named code_source.
void ReportError(Host& host, const LangTexts& texts, const ProgramError& error,
                 std::string_view code_source);

struct MemoryFigures {
  uint64_t TotalPhysical = 0;  // bytes
  uint64_t FreePhysical = 0;
  uint64_t TotalPageFile = 0;
  uint64_t FreePageFile = 0;
};

// Reads the figures from a meminfo file: physical memory is MemTotal and
// MemAvailable, the page file is the swap space.
std::optional<MemoryFigures> ReadMemoryFigures(const std::filesystem::path& meminfo = "/proc/meminfo");

std::string MemoryStatusText(const LangTexts& texts, const MemoryFigures& figures);

void ShowMemoryStatus(Host& host, const LangTexts& texts);

}  // namespace pixtrove
