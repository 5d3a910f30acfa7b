#include "platform/startup/close_on_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace startup {
namespace {

// The owner ends its watcher with this signal through pthread_kill. Anyone may
// send SIGUSR2 to the process, so the watcher takes it as its stop only when
// the kernel says it was sent by kill or tgkill from this very process: the
// kernel fills in the sender of those, and refuses another process a forged
// one (rt_sigqueueinfo may only give negative codes).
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

bool isOwnStop(const siginfo_t& info) {
  return info.si_signo == kStopSignal && (info.si_code == SI_USER || info.si_code == SI_TKILL) &&
         info.si_pid == getpid();
}

} // namespace

CloseOnSignals::CloseOnSignals(End end) : end_(end) {
  signal(SIGXFSZ, SIG_IGN);
  const sigset_t set = watchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  try {
    thread_ = std::thread([this] { watch(); });
  } catch (const std::system_error& e) {
    throw std::runtime_error(std::string("could not start the signal watcher: ") + e.code().message());
  }
}

CloseOnSignals::~CloseOnSignals() {
  pthread_kill(thread_.native_handle(), kStopSignal);
  thread_.join();
}

void CloseOnSignals::watch() {
  const sigset_t set = watchedSignals();
  for (;;) {
    siginfo_t info{};
    if (sigwaitinfo(&set, &info) < 0) {
      continue; // EINTR
    }
    if (isOwnStop(info)) {
      return;
    }
    if (info.si_signo != kStopSignal) {
      take(info.si_signo);
    }
  }
}

void CloseOnSignals::take(int signal) {
  const std::lock_guard lock(mutex_);
  if (taken_ == 0) taken_ = signal;
  signalled_.notify_all();
  switch (phase_) {
  case Phase::starting:
    // Nothing of the run exists yet that would need an orderly end.
    if (end_ == End::bySignal) dieOf(signal);
    _exit(0);
  case Phase::attached: {
    backend_->inject(backend::Event::closeRequest());
    return;
  }
  case Phase::ending: return;
  }
}

void CloseOnSignals::dieOf(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal); // a signal whose default action is not death
}

int CloseOnSignals::signalTaken() {
  const std::lock_guard lock(mutex_);
  return taken_;
}

int CloseOnSignals::signalWithin(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  signalled_.wait_for(lock, time, [this] { return taken_ != 0; });
  return taken_;
}

void CloseOnSignals::endBySignalTaken() {
  if (const int signal = signalTaken(); signal != 0 && end_ == End::bySignal) dieOf(signal);
}

CloseOnSignals::Attachment::Attachment(CloseOnSignals& watcher, backend::Backend& backend) : watcher_(watcher) {
  const std::lock_guard lock(watcher_.mutex_);
  watcher_.phase_ = Phase::attached;
  watcher_.backend_ = &backend;
}

CloseOnSignals::Attachment::~Attachment() {
  const std::lock_guard lock(watcher_.mutex_);
  watcher_.phase_ = Phase::ending;
  watcher_.backend_ = nullptr;
}

} // namespace startup
