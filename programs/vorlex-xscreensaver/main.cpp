// bin/vorlex-xscreensaver: the Vorlex show as a program of XScreenSaver. It
// plays the show in saver mode into the window XScreenSaver gives it (or the
// root window, or a window of its own) until SIGTERM, SIGINT or SIGHUP, then
// ends the run and dies of that signal, as XScreenSaver expects of its
// programs (a signal that comes before the watcher is in place has the same
// end). Input does not end the show here: XScreenSaver itself watches for it.

#include "app/entry.h"
#include "platform/base/types.h"
#include "platform/comdll/wiring.h"
#include "platform/startup/close_on_signals.h"
#include "platform/startup/startup.h"
#include "platform/startup/start_failure.h"
#include "pictures/picture_folder.h"
#include "programs/vorlex-xscreensaver/saver_options.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long after taking a window away a host sends its end, at the most.
constexpr auto kEndComesWithin = 500ms;

// Plays the show as the command line says; `inHostWindow` tells whether it
// played in a window of the host's.
int run(startup::CloseOnSignals& closer, int argc, char** argv, bool& inHostWindow) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const saver::Options arguments = saver::parseOptions(words, std::getenv("XSCREENSAVER_WINDOW"));
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "vorlex-xscreensaver: %s\n%s", arguments.error.c_str(), saver::usage().c_str());
    return 2;
  }
  if (arguments.help) {
    std::fputs(saver::usage().c_str(), stdout);
    return 0;
  }
  if (arguments.display) setenv("DISPLAY", arguments.display->c_str(), 1);
  inHostWindow = arguments.target != saver::Options::Target::ownWindow;

  startup::SaverWindow into;
  switch (arguments.target) {
  case saver::Options::Target::ownWindow: into.kind = startup::SaverWindow::Kind::own; break;
  case saver::Options::Target::rootWindow: into.kind = startup::SaverWindow::Kind::root; break;
  case saver::Options::Target::window:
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
    if (inHostWindow && closer.signalWithin(kEndComesWithin)) return 0;
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  picture_folder::usePictureFolder("vorlex-xscreensaver", arguments.pictures);
  const startup::Session session = startup::start(*host);
  const auto closing = closer.attach(*host);
  return vorlexEntry(base::kModuleInstance, 0, kSaverSwitch, 1);
}

} // namespace

int main(int argc, char** argv) try {
  // First, before any other thread exists, so every thread inherits its mask.
  startup::CloseOnSignals closer(startup::CloseOnSignals::End::bySignal);
  bool inHostWindow = false;
  const int status = run(closer, argc, argv, inHostWindow);
  // Everything of the run has ended and been cleaned up by now. One that
  // ended by itself in a window of the host's did so because the host took
  // the window away, and the host's end comes right after: it ends as any other.
  if (status == 0 && inHostWindow) closer.signalWithin(kEndComesWithin);
  closer.endBySignalTaken();
  return status;
} catch (const std::exception& failure) {
  return startup::reportStartFailure("vorlex-xscreensaver", failure);
}
