/*
 * Caps RLIMIT_DATA at the process's current data segment, read from the VmData line of
 * /proc/self/status, plus a headroom. MemoryCap lowers only the soft limit of this process and
 * puts the old value back when destroyed. RunWithMemoryCap forks, sets both limits in the child
 * and returns the child's exit status.
 */
#include "support/memory_cap.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace pixtrove::testing {

namespace {

// The process's data segment now (VmData, which counts every private
// writable mapping, the sanitizers' own reservations included), in bytes.
uint64_t DataSegmentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmData:") {
      uint64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

}  // namespace

MemoryCap::MemoryCap(uint64_t headroom) {
  rlimit limit{};
  const uint64_t now = DataSegmentBytes();
  if (now == 0 || getrlimit(RLIMIT_DATA, &limit) != 0) return;
  before_ = limit.rlim_cur;
  // Clamped to the hard limit, which a soft limit may not exceed: 200 MiB in use plus 64 MiB
  // headroom gives 264 MiB.
  limit.rlim_cur = std::min<uint64_t>(now + headroom, limit.rlim_max);
  set_ = setrlimit(RLIMIT_DATA, &limit) == 0;
}

MemoryCap::~MemoryCap() {
  if (!set_) return;
  rlimit limit{};
  getrlimit(RLIMIT_DATA, &limit);
  limit.rlim_cur = before_;
  setrlimit(RLIMIT_DATA, &limit);
}

int RunWithMemoryCap(uint64_t headroom, const std::function<int()>& check) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const uint64_t now = DataSegmentBytes();
    // Exit statuses 101 and 102 mark a failed setup, kept apart from the check's own result.
    if (now == 0) _exit(101);
    const rlimit limit{now + headroom, now + headroom};
    if (setrlimit(RLIMIT_DATA, &limit) != 0) _exit(102);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal, such as a sanitizer abort, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pixtrove::testing
