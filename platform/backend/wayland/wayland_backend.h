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

#include <memory>

namespace backend {

struct WaylandOptions {
  // About mode: a window at twice the device's size, the host cursor shown.
  // Otherwise saver mode: every output covered, the cursor hidden over it.
  bool aboutMode = false;
  // Saver mode in a window instead of full screen (VORLEX_WINDOWED=1).
  bool windowed = false;
};

// The options of a program's run, as sdlOptionsFromEnvironment reads them.
WaylandOptions waylandOptionsFromEnvironment(bool aboutMode);

// Connects to the compositor named by WAYLAND_DISPLAY and makes the window.
// Nothing, with a message on standard error, when there is no compositor or
// it lacks what the backend needs (a shell, shared memory, viewports).
// Create, wait on and destroy the backend on one thread; only inject() may be
// called from others.
std::unique_ptr<Backend> makeWaylandBackend(const WaylandOptions& options);

} // namespace backend
