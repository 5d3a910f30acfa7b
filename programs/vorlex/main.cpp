// bin/vorlex: the saver on the device. The arguments, joined by single spaces,
// are the system's command line; its entry function's result is the exit code.

#include "app/entry.h"
#include "platform/base/types.h"
#include "platform/device/close_on_signals.h"
#include "platform/device/device.h"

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

int main(int argc, char** argv) {
  // Blocked before any other thread exists, so every thread inherits the mask.
  device::blockClosingSignals();

  const std::string line = joinArguments(argc, argv);
  const std::u16string commandLine = dev::utf8ToUtf16(line);

  device::Options options;
  options.aboutMode = line == "/c";
  const auto host = device::chooseBackend(options);
  if (!host) {
    return kExitNoWindow;
  }
  const device::Session session = device::start(*host);

  const device::CloseOnSignals closer(*host);
  return vorlexEntry(dev::kModuleInstance, 0, commandLine.c_str(), 1);
}
