// bin/vorlex-xscreensaver: the Vorlex show as a program of XScreenSaver. It
// plays the show in saver mode into the window XScreenSaver gives it (or the
// root window, or a window of its own) until SIGTERM or SIGINT, then exits 0.
// Input does not end the show here: XScreenSaver itself watches for it.

#include "app/entry.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/base/types.h"
#include "platform/comdll/device.h"
#include "platform/device/close_on_signals.h"
#include "platform/device/device.h"
#include "platform/device/start_failure.h"
#include "programs/vorlex-xscreensaver/saver_arguments.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) try {
  // First, before any other thread exists, so every thread inherits its mask.
  device::CloseOnSignals closer;

  const std::vector<std::string> words(argv + 1, argv + argc);
  const saver::Arguments arguments = saver::parseArguments(words, std::getenv("XSCREENSAVER_WINDOW"));
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "vorlex-xscreensaver: %s\n%s", arguments.error.c_str(), saver::usage().c_str());
    return 1;
  }
  if (arguments.help) {
    std::fputs(saver::usage().c_str(), stdout);
    return 0;
  }
  if (arguments.display) setenv("DISPLAY", arguments.display->c_str(), 1);

  backend::SdlOptions options;
  options.deliverInput = false;
  switch (arguments.target) {
  case saver::Arguments::Target::ownWindow: options.windowed = true; break;
  case saver::Arguments::Target::rootWindow: options.onRootWindow = true; break;
  case saver::Arguments::Target::window: options.embedWindow = arguments.window; break;
  }

  // Claims of our own: neither found by a running `vorlex` nor stopping it.
  comdll::device::keepInstanceClaimsInProcess();

  const auto host = backend::makeSdlBackend(options);
  if (!host) return 1;
  const device::Session session = device::start(*host);
  const auto closing = closer.attach(*host);
  return vorlexEntry(dev::kModuleInstance, 0, kSaverSwitch, 1);
} catch (const std::exception& failure) {
  return device::reportStartFailure("vorlex-xscreensaver", failure);
}
