// Painting: invalid areas, WM_PAINT at once or from the queue, paint contexts
// clipped to what the window shows, erasing through WM_ERASEBKGND.

#include "platform/wm/painting.h"

#include "platform/gdi/wiring.h"
#include "platform/wm/wiring.h"

#include <algorithm>

namespace wm::detail {
namespace {

// Collects what must be repainted as one box per window and hands it out when the window paints.
// The invalidate functions spread an area down to children and on to windows in front, converting
// between client and screen coordinates on the way. nextWindowToPaint then picks windows for the
// loop, or updateWindow sends WM_PAINT at once. beginPaint consumes the box and turns it into a
// clipped paint context, which endPaint releases.
device::PaintHook& hook() {
  static device::PaintHook h;
  return h;
}

void markInvalid(Window& w, const gdi::Rect& area, bool erase) {
  // Two separate areas grow into the box around both: (0,0)-(10,10) and (20,20)-(30,30) become
  // (0,0)-(30,30). A request to erase sticks until the box is cleared.
  w.update = w.hasUpdate ? unite(w.update, area) : area;
  w.hasUpdate = true;
  w.erase = w.erase || erase;
}

} // namespace

void invalidateTree(Window& w, const gdi::Rect& area, bool erase) {
  const gdi::Rect clipped = intersect(area, clientRect(w));
  if (isEmpty(clipped)) {
    return;
  }
  markInvalid(w, clipped, erase);
  for (Hwnd childHandle : w.children) {
    Window* child = lookup(childHandle);
    if (child == nullptr || (child->style & WS_VISIBLE) == 0) {
      continue;
    }
    const gdi::Rect under = intersect(clipped, child->rect);
    if (!isEmpty(under)) {
      // A child's rect is in its parent's client coordinates, so subtracting its corner gives the
      // child's own: (30,40)-(50,60) under a child at (20,30) becomes (10,10)-(30,30).
      invalidateTree(*child, offset(under, -child->rect.left, -child->rect.top), erase);
    }
  }
}

namespace {

// The part of `screenArea` over the window, if it shows.
void invalidateScreenArea(Window& w, const gdi::Rect& screenArea, bool erase) {
  if (!isVisible(w)) {
    return;
  }
  const gdi::Point origin = screenOrigin(w);
  invalidateTree(w, offset(screenArea, -origin.x, -origin.y), erase);
}

void invalidateInFront(const Window& w, const gdi::Rect& screenArea, bool erase) {
  // Climbs from the window to its top-level ancestor. At each level with a parent, the siblings
  // after the node lie in front of it; at the top, the windows listed before it do.
  for (const Window* node = &w; node != nullptr; node = lookup(node->parent)) {
    if (const Window* parent = lookup(node->parent)) {
      const auto& siblings = parent->children; // bottom to top
      auto it = std::find(siblings.begin(), siblings.end(), node->handle);
      // A node missing from its parent's list leaves the iterator at the end, which must not be
      // advanced.
      for (it = it == siblings.end() ? it : it + 1; it != siblings.end(); ++it) {
        if (Window* sibling = lookup(*it)) {
          invalidateScreenArea(*sibling, screenArea, erase);
        }
      }
    } else {
      for (Hwnd top : topLevelWindows()) { // front to back
        if (top == node->handle) {
          break;
        }
        if (Window* other = lookup(top)) {
          invalidateScreenArea(*other, screenArea, erase);
        }
      }
    }
  }
}

} // namespace

void invalidateWindow(Window& w, const gdi::Rect& area, bool erase) {
  invalidateTree(w, area, erase);
  const gdi::Point origin = screenOrigin(w);
  // Only the part that shows on screen matters to the windows in front, so the area is moved to
  // screen coordinates and cut to the visible part.
  const gdi::Rect shown = intersect(visibleScreenRect(w), offset(area, origin.x, origin.y));
  if (!isEmpty(shown)) {
    invalidateInFront(w, shown, erase);
  }
}

void invalidateUncovered(const Window& w) {
  if (Window* parent = lookup(w.parent)) {
    // The window's rect is already in the parent's client coordinates, so it serves as the area
    // without conversion.
    invalidateWindow(*parent, w.rect, true);
    return;
  }
  for (Hwnd other : topLevelWindows()) {
    Window* o = lookup(other);
    if (o == nullptr || o == &w || (o->style & WS_VISIBLE) == 0) {
      continue;
    }
    // Top-level rects share screen coordinates and can be intersected directly. Stacking order is
    // not checked, so overlapping windows in front are repainted too.
    const gdi::Rect under = intersect(w.rect, o->rect);
    if (!isEmpty(under)) {
      invalidateTree(*o, offset(under, -o->rect.left, -o->rect.top), true);
    }
  }
}

Hwnd nextWindowToPaint() {
  for (Hwnd h : windowsInPaintOrder()) {
    const Window* w = lookup(h);
    // A hidden window is passed over but keeps its invalid area, so it becomes due once it is
    // visible.
    if (w->hasUpdate && !w->destroying && isVisible(*w)) {
      return h;
    }
  }
  return {};
}

void painted(Hwnd h) {
  if (hook()) {
    hook()(h);
  }
}

} // namespace wm::detail

namespace wm {

using detail::lookup;
using detail::Window;

bool invalidateRect(Hwnd hwnd, const gdi::Rect* rect, bool erase) {
  Window* w = lookup(hwnd);
  if (w == nullptr) {
    return false;
  }
  detail::invalidateWindow(*w, rect != nullptr ? *rect : detail::clientRect(*w), erase);
  return true;
}

bool validateRect(Hwnd hwnd, const gdi::Rect* rect) {
  Window* w = lookup(hwnd);
  if (w == nullptr) {
    return false;
  }
  // The invalid area is kept as one box: validating part of it keeps the box.
  if (rect == nullptr || !w->hasUpdate || detail::intersect(*rect, w->update) == w->update) {
    w->hasUpdate = false;
    w->erase = false;
    w->update = {};
  }
  return true;
}

bool updateWindow(Hwnd hwnd) {
  const Window* w = lookup(hwnd);
  if (w == nullptr) {
    return false;
  }
  if (w->hasUpdate && detail::isVisible(*w)) {
    // This WM_PAINT bypasses the loop and dispatchMessage, so the paint hook has to be run here as
    // well.
    sendMessage(hwnd, WM_PAINT, 0, 0);
    detail::painted(hwnd);
  }
  return true;
}

gdi::Dc beginPaint(Hwnd hwnd, PaintStruct* ps) {
  Window* w = lookup(hwnd);
  if (w == nullptr || ps == nullptr) {
    return {};
  }
  // Nothing invalid (WM_PAINT sent by hand): the whole window is painted.
  const gdi::Rect area = w->hasUpdate ? w->update : detail::clientRect(*w);
  // The invalid state is read and cleared before any message is sent. An area invalidated while
  // the window erases or paints is therefore kept for another WM_PAINT instead of being wiped.
  const bool erase = w->erase;
  w->hasUpdate = false;
  w->erase = false;
  w->update = {};

  const gdi::Point origin = detail::screenOrigin(*w);
  // The context is clipped in screen coordinates while ps->paint stays in client coordinates: with
  // the origin at (100,50), area (0,0)-(20,20) gives (100,50)-(120,70) before the cut to the
  // visible part.
  const gdi::Rect clip =
      detail::intersect(detail::visibleScreenRect(*w), detail::offset(area, origin.x, origin.y));
  ps->hdc = gdi::device::createViewDc(origin, clip);
  ps->paint = area;
  ps->erase = false;
  if (erase && ps->hdc) {
    // Zero from WM_ERASEBKGND means the procedure did not erase, so ps->erase tells the painter to
    // do it.
    ps->erase = sendMessage(hwnd, WM_ERASEBKGND, ps->hdc.value, 0) == 0;
  }
  return ps->hdc;
}

bool endPaint(Hwnd /*hwnd*/, const PaintStruct* ps) {
  if (ps == nullptr) {
    return false;
  }
  // Only the context is released here; beginPaint has already cleared the invalid area.
  if (ps->hdc) {
    gdi::releaseDc(ps->hdc);
  }
  return true;
}

namespace device {
void setPaintHook(PaintHook hook) { detail::hook() = std::move(hook); }
} // namespace device

} // namespace wm
