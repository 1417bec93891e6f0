/*
 * Collects a command's problems in the order they happen and replays them through a host
 * afterwards. Report and ReportCaught add error entries carrying the catching procedure's name,
 * and Tell adds a plain message. ShowProblems then walks the list, turning each entry into an
 * error report or a message box.
 */
#include "core/base/problems.h"

#include <algorithm>
#include <exception>
#include <new>

#include "core/base/host.h"
#include "core/base/messages.h"

namespace pixtrove {

void Problems::Report(const ProgramError& error, std::string_view code_source) {
  list_.push_back(Problem{error, std::string(code_source), {}, {}});
}

void Problems::ReportCaught(std::string_view code_source) {
  try {
    // Rethrows the exception in flight so the clauses below can sort it by type. bad_alloc must
    // come before std::exception, from which it derives, or it would read as an internal error.
    throw;
  } catch (const ProgramError& error) {
    Report(error, code_source);
  } catch (const std::bad_alloc&) {
    Report(MakeError(kErrOutOfMemory), code_source);
  } catch (const std::exception& error) {
    Report(MakeError(kErrInternal, error.what()), code_source);
  } catch (...) {
    Report(MakeError(kErrInternal), code_source);
  }
}

void Problems::Tell(std::string text, MessageStyle style) {
  list_.push_back(Problem{std::nullopt, {}, std::move(text), style});
}

size_t Problems::ReportCount() const {
  return static_cast<size_t>(std::count_if(list_.begin(), list_.end(), [](const Problem& p) { return p.Error.has_value(); }));
}

void ShowProblems(Host& host, const LangTexts& texts, const Problems& problems) {
  for (const Problem& problem : problems.List()) {
    if (problem.Error) {
      ReportError(host, texts, *problem.Error, problem.CodeSource);
    } else {
      ShowMessage(host, problem.Text, problem.Style);
    }
  }
}

}  // namespace pixtrove
