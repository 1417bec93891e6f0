#include "core/base/platform.h"

#include <windows.h>
#include <shellapi.h>

#include <csignal>
#include <cwchar>
#include <exception>
#include <thread>

#include "core/base/path_text.h"
#include "core/base/program_places.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

// The longest path GetModuleFileNameW is asked for before giving up.
constexpr DWORD kLongestModulePath = 32768;

std::wstring Wide(std::string_view text) { return PathFromText(text).wstring(); }

// The value of an environment variable, in full; empty when unset.
std::wstring Environment(const char* name) {
  const std::wstring wide_name = Wide(name);
  const DWORD size = ::GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
  value.resize(length < size ? length : 0);
  return value;
}

DWORD Attributes(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

// Whether a new file can be made in folder: tried, with a file that the
// system removes as it is closed. Windows' permissions (the folder's access
// list, a read-only medium, a virtualised Program Files) are known only by
// trying.
bool CanMakeFileIn(const fs::path& folder) {
  const fs::path probe = folder / PathFromText(".pixtrove-write-probe-" + std::to_string(::GetCurrentProcessId()));
  const HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

// The work's cancel flag while RunInterruptible waits, and the signal met:
// the system calls the console's control handler on a thread of its own,
// with no argument to carry either.
std::atomic<std::atomic<bool>*> interrupted_cancel{nullptr};
std::atomic<int> interrupted_by{0};

BOOL WINAPI OnConsoleControl(DWORD event) {
  const int signal = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
  int none = 0;
  interrupted_by.compare_exchange_strong(none, signal);
  if (std::atomic<bool>* cancel = interrupted_cancel.load()) *cancel = true;
  // Ctrl+C and Ctrl+Break are handled here; closing the console cannot be
  // refused, but the work has been told to stop.
  return TRUE;
}

}  // namespace

fs::path HomeFromUserDatabase() {
  const fs::path profile = Environment("USERPROFILE");
  return profile.is_absolute() ? profile : fs::path();
}

fs::path EnvironmentPath(const char* name) {
  const fs::path value = Environment(name);
  return value.is_absolute() ? value : fs::path();
}

fs::path UserConfigFolder() { return EnvironmentPath("APPDATA"); }

fs::path UserDataFolder() { return EnvironmentPath("LOCALAPPDATA"); }

bool InSystemProgramsFolder(const fs::path& folder) {
  // Windows compares names without regard to case.
  const auto upper = [](const fs::path& path) {
    std::wstring text = path.lexically_normal().wstring();
    ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    while (!text.empty() && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
    return text;
  };
  const std::wstring name = upper(folder);
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
    const fs::path programs = EnvironmentPath(variable);
    if (programs.empty()) continue;
    const std::wstring root = upper(programs);
    if (name.size() >= root.size() && name.compare(0, root.size(), root) == 0 &&
        (name.size() == root.size() || name[root.size()] == L'\\')) {
      return true;
    }
  }
  return false;
}

fs::path RunningExecutable() {
  for (DWORD size = MAX_PATH; size <= kLongestModulePath; size *= 2) {
    std::wstring buffer(size, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return {};
    if (length < size) {
      buffer.resize(length);
      return fs::path(buffer);
    }
  }
  return {};
}

bool MayWrite(const fs::path& path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return CanMakeFileIn(path);
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  // Opening for writing changes nothing; it fails where the access list
  // denies writing.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(handle);
  return true;
}

fs::path NearestExistingPath(const fs::path& path) {
  for (fs::path candidate = path; !candidate.empty(); candidate = candidate.parent_path()) {
    if (Attributes(candidate) != INVALID_FILE_ATTRIBUTES) return candidate;
    if (::GetLastError() == ERROR_ACCESS_DENIED) return candidate;
    if (candidate == candidate.parent_path()) break;
  }
  return ".";
}

bool MayCreateIn(const fs::path& folder) {
  const DWORD attributes = Attributes(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && CanMakeFileIn(folder);
}

bool IsWriteProtected(const fs::path& path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 || !MayWrite(path);
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

std::string UserDateTimeText(std::time_t when) {
  const std::tm local = LocalTime(when);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(local.tm_year + 1900);
  time.wMonth = static_cast<WORD>(local.tm_mon + 1);
  time.wDay = static_cast<WORD>(local.tm_mday);
  time.wHour = static_cast<WORD>(local.tm_hour);
  time.wMinute = static_cast<WORD>(local.tm_min);
  time.wSecond = static_cast<WORD>(local.tm_sec);
  wchar_t date[128]{};
  wchar_t clock[128]{};
  if (::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 128) == 0 ||
      ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 128) == 0) {
    char plain[32]{};
    const size_t length = std::strftime(plain, sizeof plain, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(plain, length);
  }
  return PathText(fs::path(date)) + " " + PathText(fs::path(clock));
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void UseUtf8Terminal() {
  ::SetConsoleOutputCP(CP_UTF8);
  // The progress line redraws itself with an escape sequence.
  DWORD mode = 0;
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (::GetConsoleMode(error, &mode) != 0) ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(PathText(fs::path(wide[i])));
  ::LocalFree(wide);
  return arguments;
}

int RunInterruptible(std::atomic<bool>& cancel, const std::function<void()>& work) {
  interrupted_by = 0;
  interrupted_cancel = &cancel;
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);

  std::exception_ptr escaped;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      escaped = std::current_exception();
    }
  });
  worker.join();

  // A Ctrl+C that comes after the work ended is the system's again.
  ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  interrupted_cancel = nullptr;
  if (escaped) std::rethrow_exception(escaped);
  return interrupted_by;
}

}  // namespace pixtrove
