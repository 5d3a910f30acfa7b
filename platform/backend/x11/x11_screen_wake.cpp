/*
 * Turns pointer movement into at most one tap, judging each spot by its distance from the resting
 * place and by its screen.
 */
#include "platform/backend/x11/x11_screen_wake.h"

namespace backend::x11 {

void ScreenWake::restAt(const PointerSpot& spot) {
  wake_.restAt(spot.onRoot.x, spot.onRoot.y);
  restScreen_ = spot.screen;
}

std::optional<Event> ScreenWake::movedTo(const PointerSpot& spot, Point device) {
  if (!listening()) return std::nullopt;
  // Without a known resting screen, only distance counts.
  const bool otherScreen = restScreen_ && spot.screen != *restScreen_;
  if (!wake_.movedTo(spot.onRoot.x, spot.onRoot.y) && !otherScreen) return std::nullopt;
  woken_ = true;
  return Event::tapAt(device.x, device.y);
}

} // namespace backend::x11
