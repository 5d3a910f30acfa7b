#pragma once
// The Wayland backend: the device screen in a buffer of its own size, which
// the compositor scales by a whole number and centres on black. The show
// covers every output where the compositor has layer shell (an overlay on
// each, above panels, following outputs that come, go and change size), and
// is one full-screen window elsewhere; the about page is a window. Pointer
// buttons are the stylus, keys are keys, a move of the pointer past a few
// pixels wakes the show, the window losing activation is the device window
// losing it. No GL in between. This header includes nothing of Wayland.

#include "platform/backend/backend.h"
#include "platform/backend/shared/displays.h"

#include <memory>
#include <string>

namespace backend {

struct WaylandOptions {
  // About mode: a window at twice the device's size, the host cursor shown.
  // Otherwise saver mode: every output covered, the cursor hidden over it.
  bool aboutMode = false;
  // Saver mode in a window instead of full screen.
  bool windowed = false;
  // The compositor is displays.wayland's (libwayland's default when empty).
  Displays displays;
};

// Connects to the compositor and makes the window. Nothing, with the reason
// reported as every factory does (shared/failure.h), when there is no
// compositor or it lacks what the backend needs (a shell, shared memory,
// viewports).
// Create, wait on and destroy the backend on one thread; only inject() may be
// called from others.
std::unique_ptr<Backend> makeWaylandBackend(const WaylandOptions& options, std::string* failure = nullptr);

} // namespace backend
