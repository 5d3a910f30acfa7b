#pragma once
// Saver mode's wake on pointer motion over an X display's screens: a tap
// where the pointer is, once it has gone farther from where it rested than
// PointerWake allows, or onto another screen; once only.

#include "platform/backend/backend.h"
#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/pointer_wake.h"
#include "platform/backend/x11/x11_outputs.h"

#include <optional>

namespace backend::x11 {

class ScreenWake {
public:
  // A wake that never taps when not `enabled` (the show is not the saver's,
  // or the host's input is not ours).
  explicit ScreenWake(bool enabled) : enabled_(enabled) {}

  // Where the pointer rests as the show starts, with its screen.
  void restAt(const PointerSpot& spot);
  // The same where only its place on the root is known.
  void restOnRoot(Point onRoot) { wake_.restAt(onRoot.x, onRoot.y); }

  // Whether motion can still wake the show: worth finding its device pixel.
  bool listening() const { return enabled_ && !woken_; }

  // The pointer has moved to `spot`, over device pixel `device`: a tap there
  // once it has gone far enough (or onto another screen).
  std::optional<Event> movedTo(const PointerSpot& spot, Point device);

private:
  bool enabled_;
  PointerWake wake_;
  std::optional<int> restScreen_; // the screen the pointer rests on, when X tells
  bool woken_ = false;            // motion has tapped once
};

} // namespace backend::x11
