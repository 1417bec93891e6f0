#include "core/base/messages.h"

#include <algorithm>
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

// Characters, not bytes: labels may hold accented letters.
size_t CountCharacters(std::string_view utf8) {
  size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The texts of the report's own first slots, for a report met before any
// language file has been read.
constexpr std::string_view kReportSlotsInEnglish[] = {
    "Pixtrove could not complete this task.", "Error Number", "Description", "Error Source", "Code Source"};

std::string SlotText(const LangTexts& texts, LangSlot slot) {
  if (!texts[slot].empty()) return texts[slot];
  if (slot >= kFirstAddedSlot) return std::string(kAddedSlotsInEnglish[static_cast<size_t>(slot - kFirstAddedSlot)]);
  return std::string(kReportSlotsInEnglish[slot - kSlotErrorHeading]);
}

// What the user was doing, by the procedure that caught the error. The
// names are the code sources the scan, the views and the exports report
// under.
constexpr struct {
  std::string_view code_source;
  LangSlot task;
} kTasks[] = {
    {"modGeneral_ReadLanguage", kSlotErrorReadingLanguage},
    {"modGraphics_SaveBitmap", kSlotErrorSaving},
    {"modGraphics_SavePalette", kSlotErrorSaving},
    {"modGraphics_SaveSpriteSheet", kSlotErrorSaving},
    {"frmSaveAll_Activate", kSlotErrorSaving},
    {"modZIP_PrepareZipExport", kSlotErrorWritingArchive},
    {"modZIP_StartZipArchive", kSlotErrorWritingArchive},
    {"modZIP_AddZipBatch", kSlotErrorWritingArchive},
    {"modZIP_FinishZipArchive", kSlotErrorWritingArchive},
    {"modImages_ShowImage", kSlotErrorShowing},
    {"modTextures_ShowTexture", kSlotErrorShowing},
    {"modGeneral_PopulateFiles", kSlotErrorReadingGame},
    {"modImages_CheckImageFile", kSlotErrorReadingGame},
    {"modTextures_DecodeTextFiles", kSlotErrorReadingGame},
    {"modTextures_PopulateTextures", kSlotErrorReadingGame},
    {"modTextures_ReadTexture", kSlotErrorReadingGame},
};

constexpr LangSlot kNoSlot = static_cast<LangSlot>(-1);

// Why, by the error's number, and what to do before trying again where
// trying again can help: a full disk or a short memory may be made good; a
// missing folder or a damaged file stays as it is however often one tries.
// An access error without a known cause (a file another program holds, a
// network drive that dropped out) often passes by itself.
constexpr struct {
  int32_t number;
  LangSlot reason;
  LangSlot advice;
} kCauses[] = {
    {kErrFileNotFound, kSlotErrorFileMissing, kNoSlot},
    {kErrPathNotFound, kSlotErrorFolderMissing, kNoSlot},
    {kErrPermissionDenied, kSlotErrorNoPermission, kNoSlot},
    {kErrDiskFull, kSlotErrorDiskFull, kSlotErrorFreeSpace},
    {kErrInputPastEnd, kSlotErrorDamagedFile, kNoSlot},
    {kErrBadFileFormat, kSlotErrorDamagedFile, kNoSlot},
    {kErrOutOfMemory, kSlotErrorOutOfMemory, kSlotErrorFreeMemory},
    {kErrBadFileName, kSlotErrorBadFileName, kNoSlot},
    {kErrPathFileAccess, kNoSlot, kSlotErrorTryAgain},
};

LangSlot TaskSlot(std::string_view code_source) {
  for (const auto& task : kTasks) {
    if (task.code_source == code_source) return task.task;
  }
  return kSlotErrorHeading;
}

std::string Summary(const LangTexts& texts, const ProgramError& error, std::string_view code_source) {
  LangSlot reason = kNoSlot, advice = kNoSlot;
  for (const auto& cause : kCauses) {
    if (cause.number == error.Number) reason = cause.reason, advice = cause.advice;
  }
  std::string summary = SlotText(texts, TaskSlot(code_source));
  if (!error.File.empty()) summary += "\r\n" + error.File.string();
  if (reason != kNoSlot) {
    summary += "\r\n" + SlotText(texts, reason);
  } else if (!error.Reason.empty()) {
    summary += "\r\n" + error.Reason + ".";
  }
  if (advice != kNoSlot) summary += "\r\n" + SlotText(texts, advice);
  return summary;
}

}  // namespace

ErrorReport MakeErrorReport(const LangTexts& texts, const ProgramError& error, std::string_view code_source) {
  return {Summary(texts, error, code_source),
          {{SlotText(texts, kSlotErrorNumber), std::to_string(error.Number)},
           {SlotText(texts, kSlotErrorDescription), error.Description},
           {SlotText(texts, kSlotErrorSource), error.Source},
           {SlotText(texts, kSlotErrorCodeSource), std::string(code_source)}}};
}

std::string ErrorReportText(const ErrorReport& report) {
  size_t widest = 0;
  for (const ErrorReportRow& row : report.Details) widest = std::max(widest, CountCharacters(row.Label));
  std::string text = report.Summary + "\r\n";
  for (const ErrorReportRow& row : report.Details) {
    text += "\r\n" + row.Label + ":" + std::string(widest - CountCharacters(row.Label) + 1, ' ') + row.Value;
  }
  return text;
}

std::string ErrorReportText(const LangTexts& texts, const ProgramError& error, std::string_view code_source) {
  return ErrorReportText(MakeErrorReport(texts, error, code_source));
}

void ReportError(Host& host, const LangTexts& texts, const ProgramError& error,
                 std::string_view code_source) {
  host.ShowErrorReport(MakeErrorReport(texts, error, code_source), error, code_source);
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
