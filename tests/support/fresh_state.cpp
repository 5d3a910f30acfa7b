#include "tests/support/fresh_state.h"

#include "app/reset.h"
#include "effects/reset.h"
#include "pictures/reset.h"
#include "platform/gdi/device.h"
#include "platform/shell/device.h"
#include "platform/wm/device.h"
#include "show/reset.h"

namespace fresh_state {

void resetSystem() {
  resetApplication();
  resetShow();
  resetEffects();
  resetPictures();
}

void resetAll() {
  resetSystem();
  // Windows first: the shell forgets the menu bars whose windows went.
  wm::device::reset();
  shell::device::reset();
  gdi::device::reset();
}

} // namespace fresh_state
