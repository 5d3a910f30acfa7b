#pragma once
// What tests may look at and control in the window layer: the windows that
// exist, and the fresh start. The system never includes this.

#include <cstddef>

namespace wm::device {

// Windows that exist now, for leak tests.
std::size_t liveWindows();

// Destroys every window, class, timer and queued message without a message,
// detaches the backend, and puts the hooks back, for a fresh start. Handles
// given out before stay refused.
void reset();

} // namespace wm::device
