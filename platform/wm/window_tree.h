#pragma once
// The windows of the device: a tree of top-level windows and their children,
// reached through checked handles.

#include "platform/wm/wm.h"

#include <cstddef>
#include <string>
#include <vector>

namespace wm::detail {

struct Window {
  Hwnd handle;
  std::u16string className;
  std::u16string title;
  WndProc proc = nullptr;
  gdi::Object background;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  gdi::Rect rect;             // in the parent's client coordinates; on the screen for a top-level window
  Hwnd parent;                // none for a top-level window
  std::vector<Hwnd> children; // bottom to top
  std::uint32_t id = 0;
  bool destroying = false;

  // Painting: the bounding box of what is invalid, in client coordinates.
  bool hasUpdate = false;
  bool erase = false;
  gdi::Rect update;
};

// Handles of windows in other processes (found through the instance socket)
// live in a range of their own that no local window uses.
inline constexpr std::uint32_t kRemoteHandleBase = 0xF0000000u;
constexpr bool isRemoteHandle(Hwnd h) { return h.value >= kRemoteHandleBase; }

// The live window, or null for none, a destroyed or stale handle, or a remote one.
Window* lookup(Hwnd h);

// Top-level windows, front to back.
const std::vector<Hwnd>& topLevelWindows();
void bringToFront(Hwnd h);
Hwnd topLevelOf(Hwnd h);
bool isSameOrDescendant(Hwnd h, Hwnd ancestor);

bool isVisible(const Window& w); // itself and every ancestor
gdi::Point screenOrigin(const Window& w);
// The part of the window on the screen that its ancestors and the screen let
// show, in screen coordinates; empty when the window is not visible.
gdi::Rect visibleScreenRect(const Window& w);
gdi::Rect clientRect(const Window& w);

// The deepest visible window under a point of the screen, or none.
Hwnd windowAt(gdi::Point screen);

// Every window, parents before their children, top-level windows front to back.
std::vector<Hwnd> windowsInPaintOrder();

gdi::Rect intersect(const gdi::Rect& a, const gdi::Rect& b);
gdi::Rect unite(const gdi::Rect& a, const gdi::Rect& b);
gdi::Rect offset(const gdi::Rect& r, std::int32_t dx, std::int32_t dy);
bool isEmpty(const gdi::Rect& r);

std::size_t windowCount();
// Frees every window without a message; handles given out before stay refused.
void resetWindows();

} // namespace wm::detail
