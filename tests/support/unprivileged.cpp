/*
 * Forks and, in the child, drops root by setting the real, effective and saved user ids to 65534
 * before running the check; exit 100 means the drop failed.
 */
#include "support/unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace pixtrove::testing {

int RunUnprivileged(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(100);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pixtrove::testing
