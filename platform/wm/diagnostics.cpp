// The device's bookkeeping of the window layer: counts and the fresh start.

#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"

#include "platform/wm/activation.h"
#include "platform/wm/class_registry.h"
#include "platform/wm/attached_backend.h"
#include "platform/wm/message_queue.h"
#include "platform/wm/remote_windows.h"
#include "platform/wm/timers.h"
#include "platform/wm/window_tree.h"

namespace wm::device {

std::size_t liveWindows() { return detail::windowCount(); }

void reset() {
  detail::resetWindows();
  detail::resetClasses();
  detail::resetTimers();
  detail::resetQueue();
  // Puts a fresh state in place without sending WM_ACTIVATE or calling the activation hook, and
  // the host counts as active again.
  detail::resetActivation();
  detail::resetRemoteWindows();
  // Detaches before it empties the inbox, since events injected without a backend collect there.
  detail::resetAttachedBackend();
  setPaintHook(nullptr);
  // An empty hook turns announcements off: announceForeground tests it before the call.
  setActivationHook(nullptr);
  setMessageBoxHandler(nullptr);
}

} // namespace wm::device
