#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to close the main window, so a run
// that is sent one ends the normal way and the process exits 0.

#include "platform/backend/backend.h"

#include <thread>

namespace device {

// Blocks the closing signals (and the watcher's own stop signal) in the calling
// thread. Call it first in main, before any thread exists, so every thread
// inherits the mask and only the watcher takes them.
void blockClosingSignals();

// A thread that sigwait()s for the closing signals and injects Event::close
// into `host` for each. It stops when the object goes.
class CloseOnSignals {
public:
  explicit CloseOnSignals(backend::Backend& host);
  ~CloseOnSignals();
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

private:
  std::thread thread_;
};

} // namespace device
