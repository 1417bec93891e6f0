/*
 * The Windows counterpart of the POSIX runner. It splits the argument string as a POSIX shell
 * would, requotes each word so that CommandLineToArgvW reads it back unchanged, and starts
 * pixtrove-cli.exe from the test program's folder with CreateProcessW. Cli gives the child an
 * inheritable pipe for standard output and a file in a temporary folder for standard error, drains
 * the pipe, then waits and reads the error file. StartCliProcess sends both streams to NUL and
 * hands the process handle to the caller.
 */
#include "cli_run.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/base/path_text.h"
#include "core/base/platform.h"
#include "support/temp_folder.h"

namespace pixtrove::testing {

namespace fs = std::filesystem;

namespace {

// The arguments as a POSIX shell splits them: at spaces, except inside
// single quotes.
std::vector<std::string> Split(const std::string& arguments) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char c : arguments) {
    // A quote toggles quoting and also marks the word as present, so a lone pair of quotes still
    // yields one empty argument.
    if (c == '\'') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      // Only unquoted spaces end a word. Because any is reset here, a run of spaces adds no empty
      // words.
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// One argument as CommandLineToArgvW reads it back: in double quotes, with
// backslashes doubled before a quote.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character. Before a quote they are doubled and one
    // more escapes the quote; before anything else they stay as they were. For example, a\"b
    // becomes a\\\"b.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// pixtrove-cli.exe stands beside the test program.
fs::path CliProgram() { return RunningExecutable().parent_path() / "pixtrove-cli.exe"; }

std::wstring CommandLine(const std::vector<std::string>& arguments) {
  std::wstring command = Quoted(CliProgram().wstring());
  // The program path is quoted first, then each argument, each converted through PathFromText to
  // its wide form and quoted on its own.
  for (const std::string& argument : arguments) command += L" " + Quoted(PathFromText(argument).wstring());
  return command;
}

}  // namespace

void* StartCliProcess(const std::vector<std::string>& arguments) {
  // The NUL handle must be inheritable, and the child is created with inheritance on, or it could
  // not use the handle as its standard output and error.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE nowhere = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                       OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = nowhere;
  startup.hStdError = nowhere;
  PROCESS_INFORMATION process{};
  std::wstring command = CommandLine(arguments);
  const BOOL started = ::CreateProcessW(CliProgram().c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
  ::CloseHandle(nowhere);
  // The parent's NUL handle has already been closed at this point; the child keeps its own
  // inherited copy. A failed start gives back nullptr.
  if (!started) return nullptr;
  ::CloseHandle(process.hThread);
  // The thread handle is not needed and is closed. The process handle is left for the caller to
  // wait on and close.
  return process.hProcess;
}

CliRun Cli(const std::string& arguments, bool with_errors) {
  const fs::path program = CliProgram();
  std::wstring command = CommandLine(Split(arguments));

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // Both pipe ends are created inheritable, then the read end is made non-inheritable so that the
  // child holds only the write end.
  HANDLE out_read = nullptr, out_write = nullptr;
  ::CreatePipe(&out_read, &out_write, &inherited, 0);
  ::SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  // The temporary folder holding the error file lives until the function returns, after the file
  // has been read back.
  const TempFolder folder;
  const fs::path err_path = folder.Path() / "err.txt";
  // With with_errors, both of the child's streams share the pipe's write end, so standard error is
  // collected into out.
  HANDLE err_write = with_errors ? out_write
                                 : ::CreateFileW(err_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  PROCESS_INFORMATION process{};
  CliRun run;
  const BOOL started = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
  ::CloseHandle(out_write);
  // The parent's copy of the write end has just been closed, or ReadFile would never see the pipe
  // end and the loop would block. The error file is closed only when it was opened here; otherwise
  // err_write is that same closed pipe end.
  if (!with_errors) ::CloseHandle(err_write);
  if (started) {
    std::array<char, 4096> buffer{};
    DWORD n = 0;
    // Draining the pipe before waiting keeps a child that writes more than the pipe's buffer from
    // blocking against a parent that waits. Reading stops when ReadFile fails, as it does once
    // every writer has closed, or returns no bytes.
    while (::ReadFile(out_read, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) != 0 && n > 0) {
      run.out.append(buffer.data(), n);
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    // When the process never started, exit_code stays -1 and out stays empty.
    run.exit_code = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  ::CloseHandle(out_read);
  // Removing every CR turns CR LF into LF, so the expected texts can be the same on both
  // platforms.
  run.out = WithoutCarriageReturns(run.out);
  if (!with_errors) {
    std::ifstream err(err_path, std::ios::binary);
    run.err = WithoutCarriageReturns(std::string(std::istreambuf_iterator<char>(err), {}));
  }
  return run;
}

}  // namespace pixtrove::testing
