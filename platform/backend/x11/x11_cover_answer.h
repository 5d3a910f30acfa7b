#pragma once
// What one of the covers' happenings (X11Outputs::take) asks of a backend
// that shows its window among them: to share the monitors again, to draw the
// covers whole again, or an event for the device.

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_outputs.h"
#include "platform/backend/x11/x11_screen_wake.h"

#include <optional>

namespace backend::x11 {

struct CoverAnswer {
  bool rearrange = false;       // the screens changed: X11Outputs::arrangeAgain(true), once shown
  bool showCoversWhole = false; // a cover was exposed
  std::optional<Event> event;
};

// Taps on a cover reach the device only when `deliverInput`; motion over one
// goes to `wake`.
CoverAnswer answerTo(const X11Outputs::Happening& happening, bool deliverInput, ScreenWake& wake);

} // namespace backend::x11
