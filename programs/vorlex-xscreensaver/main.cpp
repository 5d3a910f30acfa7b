// bin/vorlex-xscreensaver: the Vorlex show as a program of XScreenSaver. It
// plays the show in saver mode into the window XScreenSaver gives it (or the
// root window, or a window of its own) until SIGTERM, SIGINT or SIGHUP, then exits 0.
// Input does not end the show here: XScreenSaver itself watches for it.

#include "app/entry.h"
#include "platform/base/types.h"
#include "platform/comdll/wiring.h"
#include "platform/startup/close_on_signals.h"
#include "platform/startup/startup.h"
#include "platform/startup/start_failure.h"
#include "pictures/picture_folder.h"
#include "programs/vorlex-xscreensaver/saver_arguments.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long after taking a window away a host sends its end, at the most.
constexpr auto kEndComesWithin = 500ms;

// True when SIGTERM, SIGINT or SIGHUP has come or comes within `time` (the
// signal watcher may take it first, and ends the run with 0 itself).
bool closingSignalWithin(std::chrono::milliseconds time) {
  sigset_t closing;
  sigemptyset(&closing);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&closing, number);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
  const timespec wait{static_cast<time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(time - seconds).count())};
  return sigtimedwait(&closing, nullptr, &wait) > 0;
}

} // namespace

int main(int argc, char** argv) try {
  // First, before any other thread exists, so every thread inherits its mask.
  startup::CloseOnSignals closer;

  const std::vector<std::string> words(argv + 1, argv + argc);
  const saver::Arguments arguments = saver::parseArguments(words, std::getenv("XSCREENSAVER_WINDOW"));
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "vorlex-xscreensaver: %s\n%s", arguments.error.c_str(), saver::usage().c_str());
    return 2;
  }
  if (arguments.help) {
    std::fputs(saver::usage().c_str(), stdout);
    return 0;
  }
  if (arguments.display) setenv("DISPLAY", arguments.display->c_str(), 1);

  startup::SaverWindow into;
  switch (arguments.target) {
  case saver::Arguments::Target::ownWindow: into.kind = startup::SaverWindow::Kind::own; break;
  case saver::Arguments::Target::rootWindow: into.kind = startup::SaverWindow::Kind::root; break;
  case saver::Arguments::Target::window:
    into.kind = startup::SaverWindow::Kind::given;
    into.id = arguments.window;
    break;
  }

  // Claims of our own: neither found by a running `vorlex` nor stopping it.
  comdll::device::keepInstanceClaimsInProcess();

  std::string failure;
  const auto host = startup::chooseSaverBackend(into, &failure);
  if (!host) {
    // A host that ends a run as it starts takes its window away first: the
    // window is gone, and the end is on its way. That run ends as any other.
    if (arguments.target != saver::Arguments::Target::ownWindow && closingSignalWithin(kEndComesWithin)) return 0;
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  picture_folder::usePictureFolder("vorlex-xscreensaver", arguments.pictures);
  const startup::Session session = startup::start(*host);
  const auto closing = closer.attach(*host);
  return vorlexEntry(base::kModuleInstance, 0, kSaverSwitch, 1);
} catch (const std::exception& failure) {
  return startup::reportStartFailure("vorlex-xscreensaver", failure);
}
