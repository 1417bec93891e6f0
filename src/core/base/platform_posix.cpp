#include "core/base/platform.h"

#include <langinfo.h>
#include <locale.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <thread>
#include <vector>

#include "core/base/program_places.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

// How long the waiting thread sleeps between looks at whether the work is
// done: the command ends at most this much after its work.
constexpr long kLookIntervalNanoseconds = 20'000'000;

}  // namespace

fs::path HomeFromUserDatabase() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  return found->pw_dir;
}

fs::path EnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

namespace {

fs::path UnderHome(const char* xdg_variable, const char* fallback) {
  if (fs::path set = EnvironmentPath(xdg_variable); !set.empty()) return set;
  const fs::path home = HomeFolder();
  return home.empty() ? home : home / fallback;
}

}  // namespace

fs::path UserConfigFolder() { return UnderHome("XDG_CONFIG_HOME", ".config"); }

fs::path UserDataFolder() { return UnderHome("XDG_DATA_HOME", ".local/share"); }

bool InSystemProgramsFolder(const fs::path&) { return false; }

fs::path RunningExecutable() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  // Without /proc (a container, a chroot) the kernel still keeps the path
  // the program was started by; a relative one is relative to the folder
  // it was started in, which nothing here has changed.
  const auto* started_as = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started_as == nullptr) return {};
  const fs::path path = fs::absolute(started_as, error);
  return error ? fs::path() : path.lexically_normal();
}

bool MayWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

fs::path NearestExistingPath(const fs::path& path) {
  for (fs::path candidate = path; !candidate.empty(); candidate = candidate.parent_path()) {
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0) return candidate;
    if (candidate == candidate.parent_path()) break;
  }
  return ".";
}

bool MayCreateIn(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

bool IsWriteProtected(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !MayWrite(path);
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  return local;
}

std::string UserDateTimeText(std::time_t when) {
  const std::tm local = LocalTime(when);
  // Locale objects of their own: the program's global locale stays untouched.
  const locale_t plain = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  const locale_t user = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  const locale_t chosen = user != static_cast<locale_t>(0) ? user : plain;
  // The C locale's short date has a two-digit year in American order; with
  // no real locale chosen, an ISO date says the same without ambiguity.
  const bool is_plain = chosen == plain || (std::strcmp(::nl_langinfo_l(D_FMT, chosen), ::nl_langinfo_l(D_FMT, plain)) == 0 &&
                                            std::strcmp(::nl_langinfo_l(T_FMT, chosen), ::nl_langinfo_l(T_FMT, plain)) == 0);
  std::array<char, 128> buffer{};
  const size_t length = ::strftime_l(buffer.data(), buffer.size(), is_plain ? "%Y-%m-%d %H:%M:%S" : "%x %X", &local, chosen);
  if (user != static_cast<locale_t>(0)) ::freelocale(user);
  ::freelocale(plain);
  return std::string(buffer.data(), length);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

void UseUtf8Terminal() {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

int RunInterruptible(std::atomic<bool>& cancel, const std::function<void()>& work) {
  // Blocked here before the work's thread starts, the signals stay blocked
  // there too: only this thread takes them, by waiting for them.
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &watched, &before);

  std::atomic<bool> done = false;
  std::exception_ptr escaped;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      escaped = std::current_exception();
    }
    done = true;
  });
  int met = 0;
  const timespec interval{0, kLookIntervalNanoseconds};
  while (!done) {
    const int signal = sigtimedwait(&watched, nullptr, &interval);
    if (signal > 0 && met == 0) {
      met = signal;
      cancel = true;
    }
  }
  worker.join();

  // A signal that came after the work ended is dropped with the mask: the
  // command has finished by then.
  const timespec none{0, 0};
  while (sigtimedwait(&watched, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (escaped) std::rethrow_exception(escaped);
  return met;
}

}  // namespace pixtrove
