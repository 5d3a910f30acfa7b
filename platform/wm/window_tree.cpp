// The window tree: creation, destruction, showing, geometry, lookups.

#include "platform/wm/window_tree.h"

#include "platform/gdi/wiring.h"
#include "platform/wm/activation.h"
#include "platform/wm/class_registry.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "platform/wm/painting.h"
#include "platform/wm/remote_windows.h"
#include "platform/wm/timers.h"

#include <algorithm>
#include <memory>

namespace wm::detail {
namespace {

// value = generation << 16 | (slot + 1); generations run 1..0xFFF, so every
// local handle stays below the remote range.
constexpr std::uint32_t kSlotMask = 0xFFFF;
// The low half holds slot + 1, and 0xFFFE slots keep that value within 16 bits without it ever
// being 0.
constexpr std::uint32_t kMaxSlots = 0xFFFE;
constexpr std::uint16_t kMaxGeneration = 0xFFF;

// A slot outlives its windows: the generation stays behind to tell a new window from an earlier
// one in the same place. Windows are held by pointer, so a Window* survives growth of the slot
// vector.
struct Slot {
  std::unique_ptr<Window> window;
  std::uint16_t generation = 1;
};

struct Tree {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<Hwnd> topLevel; // front to back
  std::size_t count = 0;
};

Tree& tree() {
  static Tree t;
  return t;
}

// Gives none when all slots are taken, and the window is then freed with the argument. The first
// window gets 0x00010001; once it is released, the next one in that slot gets 0x00020001.
Hwnd allocate(std::unique_ptr<Window> window) {
  auto& t = tree();
  std::uint32_t index = 0;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    if (t.slots.size() >= kMaxSlots) {
      return {};
    }
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  const Hwnd h{std::uint32_t{slot.generation} << 16 | (index + 1)};
  window->handle = h;
  slot.window = std::move(window);
  ++t.count;
  return h;
}

// The handle must be live, as nothing is checked here. Lists that name the window are left alone,
// so the caller unlinks it first or clears them afterwards.
void release(Hwnd h) {
  auto& t = tree();
  const std::uint32_t index = (h.value & kSlotMask) - 1;
  Slot& slot = t.slots[index];
  slot.window.reset();
  // Moving the generation on is what makes lookup refuse the old handle. It wraps from 0xFFF to 1,
  // leaving out 0.
  slot.generation = slot.generation >= kMaxGeneration ? 1 : static_cast<std::uint16_t>(slot.generation + 1);
  t.freeSlots.push_back(index);
  --t.count;
}

// Needs the parent to be still live: with a parent that is gone, the handle would be sought in the
// top-level list instead.
void unlink(Window& w) {
  if (Window* parent = lookup(w.parent)) {
    std::erase(parent->children, w.handle);
  } else {
    std::erase(tree().topLevel, w.handle);
  }
}

// Marks the whole subtree before any WM_DESTROY goes out, so that a procedure can neither destroy
// a part of it again nor create a child in it.
void markDestroying(Hwnd h) {
  Window* w = lookup(h);
  if (w == nullptr) {
    return;
  }
  w->destroying = true;
  for (Hwnd child : w->children) {
    markDestroying(child);
  }
}

void sendDestroy(Hwnd h) {
  if (lookup(h) == nullptr) {
    return;
  }
  sendMessage(h, WM_DESTROY, 0, 0);
  // The procedure has run in between, so the earlier pointer cannot be relied on.
  const Window* w = lookup(h);
  if (w == nullptr) {
    return;
  }
  // A copy, since the procedures called in the loop may change the list.
  const std::vector<Hwnd> children = w->children;
  for (Hwnd child : children) {
    sendDestroy(child);
  }
}

void freeTree(Hwnd h) {
  Window* w = lookup(h);
  if (w == nullptr) {
    return;
  }
  // A copy is needed: each child freed erases itself from this window's list through unlink.
  const std::vector<Hwnd> children = w->children;
  for (Hwnd child : children) {
    freeTree(child);
  }
  killWindowTimers(h);
  unlink(*w);
  release(h);
}

// Right and bottom edges are outside: a rectangle from 0 to 10 holds 0 to 9, so adjoining windows
// do not both claim a point.
bool contains(const gdi::Rect& r, gdi::Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool showCommandActivates(int command) {
  constexpr int SW_SHOWMINNOACTIVE = 7;
  return command != SW_SHOWNOACTIVATE && command != SW_SHOWNA && command != SW_SHOWMINNOACTIVE;
}

} // namespace

gdi::Rect intersect(const gdi::Rect& a, const gdi::Rect& b) {
  gdi::Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet come out inverted, such as left 20 and right 10; they are turned
  // into the all-zero one.
  return isEmpty(r) ? gdi::Rect{} : r;
}

// The bounding box of both. An empty rectangle is left out, or an all-zero one would stretch the
// result to the origin.
gdi::Rect unite(const gdi::Rect& a, const gdi::Rect& b) {
  if (isEmpty(a)) {
    return b;
  }
  if (isEmpty(b)) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

gdi::Rect offset(const gdi::Rect& r, std::int32_t dx, std::int32_t dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool isEmpty(const gdi::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The pointer is good until the window is freed. Any message sent may lead to that, so callers
// look the handle up again after sendMessage.
Window* lookup(Hwnd h) {
  if (!h || isRemoteHandle(h)) {
    return nullptr;
  }
  auto& t = tree();
  const std::uint32_t slotPlusOne = h.value & kSlotMask;
  if (slotPlusOne == 0 || slotPlusOne > t.slots.size()) {
    return nullptr;
  }
  Slot& slot = t.slots[slotPlusOne - 1];
  if (!slot.window || slot.generation != (h.value >> 16)) {
    return nullptr;
  }
  return slot.window.get();
}

// This is the live list, so creating, destroying or raising a top-level window while walking it
// upsets the walk.
const std::vector<Hwnd>& topLevelWindows() { return tree().topLevel; }

void bringToFront(Hwnd h) {
  Window* w = lookup(h);
  if (w == nullptr) {
    return;
  }
  if (Window* parent = lookup(w->parent)) {
    std::erase(parent->children, h);
    parent->children.push_back(h); // children: bottom to top
    return;
  }
  // Top-level windows, front to back: a topmost window goes first, any other
  // one behind the topmost ones.
  auto& list = tree().topLevel;
  // Taken out first, so the window is not compared with itself. With topmost T1 and T2 before A
  // and B, raising B gives T1, T2, B, A.
  std::erase(list, h);
  auto at = list.begin();
  if ((w->exStyle & WS_EX_TOPMOST) == 0) {
    while (at != list.end() && (lookup(*at)->exStyle & WS_EX_TOPMOST) != 0) {
      ++at;
    }
  }
  list.insert(at, h);
}

Hwnd topLevelOf(Hwnd h) {
  const Window* w = lookup(h);
  while (w != nullptr && w->parent) {
    h = w->parent;
    w = lookup(h);
  }
  return w != nullptr ? h : Hwnd{};
}

// A window counts as its own descendant; a stale handle gives false.
bool isSameOrDescendant(Hwnd h, Hwnd ancestor) {
  for (const Window* w = lookup(h); w != nullptr; w = lookup(w->parent)) {
    if (w->handle == ancestor) {
      return true;
    }
  }
  return false;
}

// A child keeps its own WS_VISIBLE while an ancestor is hidden, so the whole chain has to be
// checked.
bool isVisible(const Window& w) {
  for (const Window* p = &w; p != nullptr; p = lookup(p->parent)) {
    if ((p->style & WS_VISIBLE) == 0) {
      return false;
    }
  }
  return true;
}

// Sums the positions up the chain: a child at (5, 4) in a top-level window at (10, 26) starts at
// (15, 30).
gdi::Point screenOrigin(const Window& w) {
  gdi::Point origin;
  for (const Window* p = &w; p != nullptr; p = lookup(p->parent)) {
    origin.x += p->rect.left;
    origin.y += p->rect.top;
  }
  return origin;
}

gdi::Rect clientRect(const Window& w) { return {0, 0, w.rect.width(), w.rect.height()}; }

// Starts from the screen and clips by the window and each ancestor in turn. Windows in front are
// not subtracted.
gdi::Rect visibleScreenRect(const Window& w) {
  if (!isVisible(w)) {
    return {};
  }
  const auto screen = gdi::device::screen();
  gdi::Rect visible{0, 0, screen.width, screen.height};
  for (const Window* p = &w; p != nullptr; p = lookup(p->parent)) {
    const gdi::Point origin = screenOrigin(*p);
    visible = intersect(visible, offset(clientRect(*p), origin.x, origin.y));
  }
  return visible;
}

// The frontmost visible top-level window holding the point decides; those behind it are not tried,
// even when none of its children is hit.
Hwnd windowAt(gdi::Point screen) {
  for (Hwnd top : tree().topLevel) {
    const Window* w = lookup(top);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !contains(w->rect, screen)) {
      continue;
    }
    gdi::Point local{screen.x - w->rect.left, screen.y - w->rect.top};
    for (bool descended = true; descended;) {
      descended = false;
      // Children are kept bottom to top, so going backwards finds the one in front first.
      for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const Window* child = lookup(*it);
        if (child != nullptr && (child->style & WS_VISIBLE) != 0 && contains(child->rect, local)) {
          local = {local.x - child->rect.left, local.y - child->rect.top};
          w = child;
          descended = true;
          // The loop has to end here: w is now the child, and its rend() belongs to another list
          // than the iterator.
          break;
        }
      }
    }
    return w->handle;
  }
  return {};
}

namespace {
void appendPreorder(Hwnd h, std::vector<Hwnd>& out) {
  const Window* w = lookup(h);
  if (w == nullptr) {
    return;
  }
  out.push_back(h);
  for (Hwnd child : w->children) {
    appendPreorder(child, out);
  }
}
} // namespace

std::vector<Hwnd> windowsInPaintOrder() {
  std::vector<Hwnd> order;
  // From the back to the front, so that windows in front are painted later, over the others.
  for (auto it = tree().topLevel.rbegin(); it != tree().topLevel.rend(); ++it) {
    appendPreorder(*it, order);
  }
  return order;
}

std::size_t windowCount() { return tree().count; }

void resetWindows() {
  auto& t = tree();
  // The slots themselves stay, with their generations moved on, which keeps earlier handles
  // refused.
  for (std::uint32_t i = 0; i < t.slots.size(); ++i) {
    if (t.slots[i].window) {
      release(t.slots[i].window->handle);
    }
  }
  t.topLevel.clear();
  publishTopLevelClasses();
}

} // namespace wm::detail

namespace wm {

using detail::lookup;
using detail::Window;

Hwnd createWindow(std::uint32_t exStyle, const char16_t* className, const char16_t* title, std::uint32_t style,
                  std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Hwnd parent,
                  std::uint32_t id, base::Instance /*instance*/, void* /*param*/) {
  if (className == nullptr) {
    return {};
  }
  const detail::WindowClass* cls = detail::findClass(className);
  if (cls == nullptr) {
    return {};
  }
  const bool child = (style & WS_CHILD) != 0;
  // A parent being destroyed is refused, as a child added then could miss its WM_DESTROY.
  if (child) {
    const Window* p = lookup(parent);
    if (p == nullptr || p->destroying) {
      return {};
    }
  }
  if (child) {
    x = x == CW_USEDEFAULT ? 0 : x;
    y = y == CW_USEDEFAULT ? 0 : y;
    width = width == CW_USEDEFAULT ? 0 : width;
    height = height == CW_USEDEFAULT ? 0 : height;
  } else {
    const auto screen = gdi::device::screen();
    // A default x sets y as well, whatever y was given; a default width likewise sets the height.
    // With everything default on a 480 by 320 screen, the window is 480 by 294 at (0, 26).
    if (x == CW_USEDEFAULT) {
      x = 0;
      y = device::kTopBarHeight;
    }
    if (width == CW_USEDEFAULT) {
      width = std::max(0, screen.width - x);
      height = std::max(0, screen.height - y);
    }
  }

  auto window = std::make_unique<Window>();
  window->className = cls->name;
  window->title = title != nullptr ? std::u16string(title) : std::u16string();
  window->proc = cls->proc;
  window->background = cls->background;
  window->style = style & ~WS_VISIBLE; // shown below, once it exists
  window->exStyle = exStyle;
  window->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  // Without WS_CHILD the parent argument is dropped, and the window is top-level.
  window->parent = child ? parent : Hwnd{};
  window->id = id;
  const Hwnd h = detail::allocate(std::move(window));
  if (!h) {
    return {};
  }
  if (child) {
    lookup(parent)->children.push_back(h);
  } else {
    detail::tree().topLevel.push_back(h);
    detail::bringToFront(h);
    detail::publishTopLevelClasses();
  }

  // The window is already linked into the tree here, so its procedure can look it up and create
  // children. After -1 it goes through destroyWindow and so still gets WM_DESTROY.
  if (sendMessage(h, WM_CREATE, 0, 0) == -1) {
    destroyWindow(h);
    return {};
  }
  const Window* made = lookup(h);
  if (made == nullptr) {
    return {};
  }
  // Width in the low word, height in the high one: 480 by 294 is 0x012601E0.
  sendMessage(h, WM_SIZE, 0,
              static_cast<LParam>(makeLong(static_cast<std::uint16_t>(made->rect.width()),
                                           static_cast<std::uint16_t>(made->rect.height()))));
  if ((style & WS_VISIBLE) != 0 && lookup(h) != nullptr) {
    showWindow(h, SW_SHOW);
  }
  // Showing the window sends messages too, so it may be gone by now.
  return lookup(h) != nullptr ? h : Hwnd{};
}

bool destroyWindow(Hwnd h) {
  Window* w = lookup(h);
  if (w == nullptr || w->destroying) {
    return false;
  }
  // Read now, as the window no longer exists when this is needed.
  const bool topLevel = !w->parent;
  detail::markDestroying(h);
  // Has to come before WS_VISIBLE is cleared, or the window would count as hidden and the area it
  // covered would not be invalidated.
  if (detail::isVisible(*w)) {
    detail::invalidateUncovered(*w);
  }
  w->style &= ~WS_VISIBLE;
  detail::windowDestroying(h);
  // The whole subtree hears WM_DESTROY before any of it is freed, so a parent's procedure can
  // still reach its children.
  detail::sendDestroy(h);
  detail::freeTree(h);
  if (topLevel) {
    detail::publishTopLevelClasses();
    detail::activateNextIfNone();
  }
  return true;
}

bool isWindow(Hwnd h) { return lookup(h) != nullptr; }

bool showWindow(Hwnd h, int command) {
  if (detail::isRemoteHandle(h)) {
    // A window of another process can be brought forward but not hidden.
    return command != SW_HIDE && detail::forwardRemoteWindow(h);
  }
  Window* w = lookup(h);
  if (w == nullptr) {
    return false;
  }
  // The window's own style bit, not isVisible: a child shown inside a hidden parent counts as
  // visible here.
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (command == SW_HIDE) {
    if (!wasVisible) {
      return false;
    }
    sendMessage(h, WM_SHOWWINDOW, 0, 0);
    if ((w = lookup(h)) == nullptr) {
      return true;
    }
    if (detail::isVisible(*w)) {
      detail::invalidateUncovered(*w);
    }
    w->style &= ~WS_VISIBLE;
    detail::windowHidden(h);
    return true;
  }
  if (!wasVisible) {
    sendMessage(h, WM_SHOWWINDOW, 1, 0);
    if ((w = lookup(h)) == nullptr) {
      return false;
    }
    w->style |= WS_VISIBLE;
    detail::invalidateWindow(*w, detail::clientRect(*w), true);
  }
  // Also reached when the window was visible already, so showing it again activates it. Children
  // are not activated.
  if (!w->parent && detail::showCommandActivates(command)) {
    detail::activate(h);
  }
  return wasVisible;
}

bool isWindowVisible(Hwnd h) {
  const Window* w = lookup(h);
  return w != nullptr && detail::isVisible(*w);
}

Hwnd getParent(Hwnd h) {
  const Window* w = lookup(h);
  return w != nullptr ? w->parent : Hwnd{};
}

std::uint32_t getWindowId(Hwnd h) {
  const Window* w = lookup(h);
  // 0 can mean a refused handle or a window created with id 0.
  return w != nullptr ? w->id : 0;
}

Hwnd findWindow(const char16_t* className, const char16_t* title) {
  if (className == nullptr) {
    return {};
  }
  // Front to back, so the frontmost match wins. Windows on their way out are passed over.
  for (Hwnd top : detail::topLevelWindows()) {
    const Window* w = lookup(top);
    if (w != nullptr && !w->destroying && detail::sameName(w->className, className) &&
        (title == nullptr || detail::sameName(w->title, title))) {
      return top;
    }
  }
  // Other processes are asked by class alone, so a search with a title ends here.
  return title == nullptr ? detail::findRemoteWindow(className) : Hwnd{};
}

bool getClientRect(Hwnd h, gdi::Rect* rect) {
  const Window* w = lookup(h);
  if (w == nullptr || rect == nullptr) {
    return false;
  }
  *rect = detail::clientRect(*w);
  return true;
}

bool getWindowRect(Hwnd h, gdi::Rect* rect) {
  const Window* w = lookup(h);
  if (w == nullptr || rect == nullptr) {
    return false;
  }
  // The client area is the whole window, so its size moved to the screen origin is the window's
  // rectangle.
  const gdi::Point origin = detail::screenOrigin(*w);
  *rect = detail::offset(detail::clientRect(*w), origin.x, origin.y);
  return true;
}

} // namespace wm
