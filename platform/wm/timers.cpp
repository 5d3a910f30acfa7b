// Message timers. A timer is a deadline, not a queue entry: when the loop finds
// it due it yields one WM_TIMER and reschedules it one interval from then, so
// a late loop sees one tick, never a pile of them.

#include "platform/wm/timers.h"

#include "platform/wm/attached_backend.h"
#include "platform/wm/window_tree.h"

#include <algorithm>
#include <vector>

namespace wm::detail {
namespace {

// The shortest interval, as small intervals would only flood the queue.
constexpr std::uint32_t kMinimumIntervalMs = 10;

struct Timer {
  Hwnd hwnd;
  std::uint32_t id = 0;
  std::uint32_t intervalMs = 0;
  std::uint64_t due = 0;
};

std::vector<Timer>& timers() {
  static std::vector<Timer> all;
  return all;
}

} // namespace

std::optional<std::uint64_t> nextTimerDue() {
  std::optional<std::uint64_t> next;
  for (const Timer& t : timers()) {
    if (!next || t.due < *next) {
      next = t.due;
    }
  }
  return next;
}

std::optional<Msg> takeDueTimer(std::uint64_t now) {
  Timer* first = nullptr;
  for (Timer& t : timers()) {
    if (t.due <= now && (first == nullptr || t.due < first->due)) {
      first = &t;
    }
  }
  if (first == nullptr) {
    return std::nullopt;
  }
  first->due = now + first->intervalMs;
  Msg msg;
  msg.hwnd = first->hwnd;
  msg.message = WM_TIMER;
  msg.wParam = first->id;
  msg.time = static_cast<std::uint32_t>(now);
  return msg;
}

void killWindowTimers(Hwnd h) {
  std::erase_if(timers(), [h](const Timer& t) { return t.hwnd == h; });
}

void resetTimers() { timers().clear(); }

} // namespace wm::detail

namespace wm {

std::uint32_t setTimer(Hwnd hwnd, std::uint32_t id, std::uint32_t intervalMs, TimerProc callback) {
  if (callback != nullptr || detail::lookup(hwnd) == nullptr) {
    return 0;
  }
  const std::uint32_t interval = std::max(intervalMs, detail::kMinimumIntervalMs);
  const std::uint64_t due = detail::now() + interval;
  for (detail::Timer& t : detail::timers()) {
    if (t.hwnd == hwnd && t.id == id) {
      t.intervalMs = interval;
      t.due = due;
      return id != 0 ? id : 1;
    }
  }
  detail::timers().push_back({hwnd, id, interval, due});
  return id != 0 ? id : 1;
}

bool killTimer(Hwnd hwnd, std::uint32_t id) {
  return std::erase_if(detail::timers(), [&](const detail::Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

} // namespace wm
