#include "tests/support/fresh_state.h"

#include "app/reset.h"
#include "effects/reset.h"
#include "pictures/reset.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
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
