#include "interrupt_watch.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <thread>

namespace pixtrove::cli {

namespace {

// How long the waiting thread sleeps between looks at whether the work is
// done: the command ends at most this much after its work.
constexpr long kLookIntervalNanoseconds = 20'000'000;

}  // namespace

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

}  // namespace pixtrove::cli
