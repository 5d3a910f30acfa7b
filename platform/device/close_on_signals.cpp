/*
 * A watcher thread takes the signals with sigwait, so the close request is injected from ordinary
 * thread code, not from a signal handler.
 */
#include "platform/device/close_on_signals.h"

#include <pthread.h>
#include <signal.h>

namespace device {
namespace {

// Sent by the owner to its own watcher only, to end it.
constexpr int kStopSignal = SIGUSR2;

sigset_t watchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, kStopSignal);
  return set;
}

} // namespace

void blockClosingSignals() {
  const sigset_t set = watchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

CloseOnSignals::CloseOnSignals(backend::Backend& host)
    : thread_([&host] {
        const sigset_t set = watchedSignals();
        for (;;) {
          int number = 0;
          if (sigwait(&set, &number) != 0 || number == kStopSignal) return;
          host.inject(backend::Event::closeRequest());
        }
      }) {}

CloseOnSignals::~CloseOnSignals() {
  // Sent to the watcher thread alone. While blocked there, the signal stays pending until the next
  // sigwait, so a stop sent during inject is not lost.
  pthread_kill(thread_.native_handle(), kStopSignal);
  thread_.join();
}

} // namespace device
