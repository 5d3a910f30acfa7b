#pragma once
// Invalid areas of windows and which window is painted next.

#include "platform/wm/window_tree.h"

namespace wm::detail {

// Marks `area` (client coordinates) of the window invalid, and the parts of its
// visible children under it: a parent's painting covers its children, so they
// are painted again after it.
void invalidateTree(Window& w, const gdi::Rect& area, bool erase);
// invalidateTree, and what lies in front of that area (later siblings of the
// window and of its ancestors, top-level windows in front): with no clipping
// between windows, those are painted again after it.
void invalidateWindow(Window& w, const gdi::Rect& area, bool erase);
// The window stops covering its place: what it showed of its parent (or of the
// other top-level windows) must be painted again.
void invalidateUncovered(const Window& w);
// The first visible window with an invalid area, from the back to the front:
// top-level windows back to front, parents before children.
Hwnd nextWindowToPaint();
// A WM_PAINT has been delivered to the window: runs the paint hook.
void painted(Hwnd h);

} // namespace wm::detail
