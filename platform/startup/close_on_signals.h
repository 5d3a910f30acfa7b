#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to close the main window, so a run
// that is sent one ends the normal way: the process then exits 0, or, as
// XScreenSaver expects of its programs, dies of the signal once it has ended.

#include "platform/backend/backend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace startup {

// The watcher of the closing signals, for the life of a program's main.
//
// Make it first in main, before any other thread exists: it blocks the closing
// signals in the calling thread, so every later thread inherits the mask and
// only the watcher takes them. Until a backend is attached, a closing signal ends
// the process at once with 0 (a display that never answers cannot hold the
// start); while one is attached it is a close request to that backend; once the
// backend is detached again the run is ending by itself and the signal is left.
//
// It also makes a write beyond the file size limit fail with EFBIG instead of
// killing the process with SIGXFSZ.
//
// Throws std::runtime_error, naming what could not be made, when the watcher
// cannot be started.
class CloseOnSignals {
public:
  // How a process that was sent a closing signal ends.
  enum class End {
    withZero, // it exits 0, before the start as after it
    bySignal, // it dies of the signal: at once before the start, after the run's end later
  };

  explicit CloseOnSignals(End end = End::withZero);
  ~CloseOnSignals();
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  // Sends the closing signals to `backend` while it lives: keep it in a variable
  // declared after the backend.
  class [[nodiscard]] Attachment {
  public:
    Attachment(CloseOnSignals& watcher, backend::Backend& backend);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

  private:
    CloseOnSignals& watcher_;
  };
  Attachment attach(backend::Backend& backend) { return Attachment(*this, backend); }

  // The closing signal the run was sent, 0 when none was.
  int signalTaken();
  // The same, waiting up to `time` for one to come when none has yet.
  int signalWithin(std::chrono::milliseconds time);

  // With End::bySignal: dies of signalTaken() when there was one (call it
  // once the run has ended and cleaned up); returns when there was none.
  void endBySignalTaken();

  // Dies of `signal` as if it had never been caught: its default action,
  // taken by the calling thread.
  [[noreturn]] static void dieOf(int signal);

private:
  enum class Phase { starting, attached, ending };
  void take(int signal);
  void watch();

  std::mutex mutex_;
  std::condition_variable signalled_;
  const End end_;
  int taken_ = 0;
  Phase phase_ = Phase::starting;
  backend::Backend* backend_ = nullptr;
  std::thread thread_;
};

} // namespace startup
