// bin/vorlex: the saver on the device. The arguments, joined by single spaces,
// are the system's command line; its entry function's result is the exit code.

#include "app/entry.h"
#include "platform/base/types.h"
#include "platform/device/device.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string joinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      line += ' ';
    }
    line += argv[i];
  }
  return line;
}

sigset_t closingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

// Turns SIGTERM, SIGINT and SIGHUP into a request to close the main window, so
// the run ends the normal way. The signals must be blocked in every thread
// before this starts; the watcher alone takes them with sigwait.
class SignalWatcher {
public:
  explicit SignalWatcher(backend::Backend& host)
      : thread_([this, &host] { watch(host); }) {}
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

  ~SignalWatcher() {
    finished_ = true;
    pthread_kill(thread_.native_handle(), SIGHUP);
    thread_.join();
  }

private:
  void watch(backend::Backend& host) {
    const sigset_t set = closingSignals();
    for (;;) {
      int signal = 0;
      if (sigwait(&set, &signal) != 0 || finished_) {
        return;
      }
      backend::Event close;
      close.type = backend::Event::Type::close;
      host.inject(close);
    }
  }

  std::atomic<bool> finished_{false};
  std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
  // Blocked before any other thread exists, so every thread inherits the mask.
  const sigset_t signals = closingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  const std::string line = joinArguments(argc, argv);
  const std::u16string commandLine = dev::utf8ToUtf16(line);

  device::Options options;
  if (const char* name = std::getenv("VORLEX_BACKEND")) {
    options.backend = name;
  }
  options.aboutMode = line == "/c";
  const auto host = device::chooseBackend(options);
  if (!host) {
    return kExitNoWindow;
  }
  const device::Session session = device::start(*host);

  const SignalWatcher watcher(*host);
  return vorlexEntry(dev::kModuleInstance, 0, commandLine.c_str(), 1);
}
