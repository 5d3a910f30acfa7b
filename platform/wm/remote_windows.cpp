// Windows of another process's instance: found and brought forward through
// that instance's socket.

#include "platform/wm/remote_windows.h"

#include "platform/base/types.h"
#include "platform/wm/class_registry.h"
#include "platform/wm/wiring.h"
#include "platform/wm/instance_socket.h"
#include "platform/wm/window_tree.h"

#include <mutex>
#include <string>
#include <vector>

namespace wm::detail {
namespace {

// Read by the instance socket's thread; never destroyed, as that thread may
// still run while the process ends.
struct TopLevelClasses {
  std::mutex mutex;
  std::vector<std::u16string> names;
};

TopLevelClasses& published() {
  // Allocated once and never freed, so no destructor runs on it at process exit.
  static auto* p = new TopLevelClasses;
  return *p;
}

// UI thread only.
struct Peer {
  std::string socketPath;
  std::vector<std::u16string> classes; // a remote handle's index into this
};

Peer& peer() {
  static Peer p;
  return p;
}

// A line break would end the request early in the one-line protocol, and an empty name would leave
// the request without a class.
bool fitsOnOneLine(std::u16string_view name) {
  return !name.empty() && name.find(u'\n') == std::u16string_view::npos &&
         name.find(u'\r') == std::u16string_view::npos;
}

} // namespace

Hwnd findRemoteWindow(std::u16string_view className) {
  Peer& p = peer();
  if (p.socketPath.empty() || !fitsOnOneLine(className)) {
    return {};
  }
  if (askInstance(p.socketPath, "find " + base::utf16ToUtf8(className)) != Reply::yes) {
    return {};
  }
  std::size_t index = 0;
  // A class found before keeps its index, so repeated searches return the same handle and the list
  // does not grow.
  while (index < p.classes.size() && !sameName(p.classes[index], className)) {
    ++index;
  }
  if (index == p.classes.size()) {
    if (index >= 0xFFFF) {
      return {};
    }
    p.classes.emplace_back(className);
  }
  // The index is stored plus one, as the bare base value names no window: the first class gets
  // base + 1, and the last one allowed, index 0xFFFE, gets base + 0xFFFF.
  return Hwnd{kRemoteHandleBase + static_cast<std::uint32_t>(index) + 1};
}

bool forwardRemoteWindow(Hwnd h) {
  Peer& p = peer();
  if (!isRemoteHandle(h) || h.value == kRemoteHandleBase) {
    return false;
  }
  const std::size_t index = h.value - kRemoteHandleBase - 1;
  if (index >= p.classes.size() || p.socketPath.empty()) {
    return false;
  }
  // The handle stands for a class name, not a particular window, so the other instance looks the
  // class up again and may now answer no.
  return askInstance(p.socketPath, "forward " + base::utf16ToUtf8(p.classes[index])) == Reply::yes;
}

// Drops the socket path and the class list together, so remote handles given out earlier are
// refused.
void resetRemoteWindows() { peer() = Peer{}; }

void publishTopLevelClasses() {
  std::vector<std::u16string> names;
  for (Hwnd top : topLevelWindows()) {
    // A window being destroyed is left out, so other instances are not told that it exists.
    if (const Window* w = lookup(top); w != nullptr && !w->destroying) {
      names.push_back(w->className);
    }
  }
  // The names are gathered before locking, so the socket's thread waits only for the move.
  const std::lock_guard lock(published().mutex);
  published().names = std::move(names);
}

bool hasTopLevelClass(std::u16string_view className) {
  // Runs on the socket's thread too, so it reads the published copy under the lock and not the
  // window tree.
  const std::lock_guard lock(published().mutex);
  for (const auto& name : published().names) {
    if (sameName(name, className)) {
      return true;
    }
  }
  return false;
}

} // namespace wm::detail

namespace wm::device {

// Only the path changes: handles already given out keep their class and are asked of the new peer.
void setInstancePeer(const std::string& socketPath) { detail::peer().socketPath = socketPath; }

} // namespace wm::device
