// bin/vorlex: the saver on the device. The arguments, joined by single spaces,
// are the system's command line; its entry function's result is the exit code.

#include "app/entry.h"
#include "platform/base/types.h"
#include "platform/startup/close_on_signals.h"
#include "platform/startup/startup.h"
#include "platform/startup/start_failure.h"
#include "pictures/picture_folder.h"

#include <string>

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

} // namespace

int main(int argc, char** argv) try {
  // First, before any other thread exists, so every thread inherits its mask.
  startup::CloseOnSignals closer;

  const std::string line = joinArguments(argc, argv);
  const std::u16string commandLine = base::utf8ToUtf16(line);

  startup::Options options;
  options.aboutMode = line == "/c";
  const auto host = startup::chooseBackend(options);
  if (!host) {
    return kExitNoWindow;
  }
  picture_folder::usePictureFolder("vorlex");
  const startup::Session session = startup::start(*host);
  const auto closing = closer.attach(*host);
  return vorlexEntry(base::kModuleInstance, 0, commandLine.c_str(), 1);
} catch (const std::exception& failure) {
  return startup::reportStartFailure("vorlex", failure);
}
