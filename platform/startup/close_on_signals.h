#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to close the main window, so a run
// that is sent one ends the normal way and the process exits 0.

#include "platform/backend/backend.h"

#include <mutex>
#include <thread>

namespace startup {

// The watcher of the closing signals, for the life of a program's main.
//
// Make it first in main, before any other thread exists: it blocks the closing
// signals in the calling thread, so every later thread inherits the mask and
// only the watcher takes them. Until a host is attached, a closing signal ends
// the process at once with 0 (a display that never answers cannot hold the
// start); while one is attached it is a close request to that host; once the
// host is detached again the run is ending by itself and the signal is left.
//
// It also makes a write beyond the file size limit fail with EFBIG instead of
// killing the process with SIGXFSZ.
//
// Throws std::runtime_error, naming what could not be made, when the watcher
// cannot be started.
class CloseOnSignals {
public:
  CloseOnSignals();
  ~CloseOnSignals();
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  // Sends the closing signals to `host` while it lives: keep it in a variable
  // declared after the host.
  class [[nodiscard]] Attachment {
  public:
    Attachment(CloseOnSignals& watcher, backend::Backend& host);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

  private:
    CloseOnSignals& watcher_;
  };
  Attachment attach(backend::Backend& host) { return Attachment(*this, host); }

private:
  enum class Phase { starting, attached, ending };
  void take(int signal);
  void watch();

  std::mutex mutex_;
  Phase phase_ = Phase::starting;
  backend::Backend* host_ = nullptr;
  std::thread thread_;
};

} // namespace startup
