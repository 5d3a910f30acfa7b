#pragma once
// SIGTERM and SIGINT as a request to close the show, so the run ends the
// normal way and the process exits 0.

#include "platform/backend/backend.h"

#include <signal.h>

#include <thread>

namespace saver {

// Blocks SIGTERM, SIGINT and the watcher's own stop signal in the calling
// thread; call it first in main, before any thread exists, so every thread
// inherits the mask and only the watcher takes them.
void blockClosingSignals();

// A thread that sigwait()s for SIGTERM or SIGINT and injects Event::close into
// `host` for each. It stops when the object goes.
class CloseOnSignal {
public:
  explicit CloseOnSignal(backend::Backend& host);
  ~CloseOnSignal();
  CloseOnSignal(const CloseOnSignal&) = delete;
  CloseOnSignal& operator=(const CloseOnSignal&) = delete;

private:
  std::thread thread_;
};

} // namespace saver
