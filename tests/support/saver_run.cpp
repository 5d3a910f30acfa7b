/*
 * Runs the entry function on a headless host and uses the window paint hook to pass the scene
 * number to the watcher. Everything is reset before and after, so that one process can make
 * several runs.
 */
#include "tests/support/saver_run.h"

#include "app/canvas.h"
#include "app/entry.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/comdll/wiring.h"
#include "platform/startup/startup.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"
#include "show/state/show_state.h"
#include "tests/support/fresh_state.h"

#include <unistd.h>

#include <string>

namespace saver_test {

std::int32_t runSaver(const FrameWatcher& watcher) {
  comdll::device::setInstanceScope("saver-test-" + std::to_string(getpid()));
  fresh_state::resetAll();
  backend::headless::HeadlessBackend host({.virtualTime = true});
  const startup::Session session = startup::start(host);
  bool stopping = false;
  wm::device::setPaintHook([&](wm::Hwnd window) {
    if (stopping || wm::getWindowId(window) != kCanvasIdentifier) return;
    if (!watcher(sceneNumber)) {
      // Set before the close request, so that paints still to come neither call the watcher again
      // nor send a second request.
      stopping = true;
      host.inject(backend::Event::closeRequest());
    }
  });
  const std::int32_t code = vorlexEntry(base::kModuleInstance, 0, u"/s", 1);
  // The hook refers to locals of this function and must go before they do.
  wm::device::setPaintHook(nullptr);
  fresh_state::resetAll();
  return code;
}

} // namespace saver_test
