// The device's message box, shown through the handler the device installs.

#include "platform/base/types.h"
#include "platform/wm/wiring.h"

#include <cstdio>

namespace wm {
namespace {

int answerOnStandardError(const char16_t* text, const char16_t* caption, std::uint32_t /*flags*/) {
  const std::string c = caption != nullptr ? base::utf16ToUtf8(caption) : std::string();
  const std::string t = text != nullptr ? base::utf16ToUtf8(text) : std::string();
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  return IDOK;
}

device::MessageBoxHandler& handler() {
  static device::MessageBoxHandler h = answerOnStandardError;
  return h;
}

} // namespace

int messageBox(Hwnd /*owner*/, const char16_t* text, const char16_t* caption, std::uint32_t flags) {
  return handler()(text, caption, flags);
}

namespace device {
void setMessageBoxHandler(MessageBoxHandler h) {
  handler() = h ? std::move(h) : MessageBoxHandler(answerOnStandardError);
}
} // namespace device

} // namespace wm
