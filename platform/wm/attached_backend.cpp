// The attached backend: the clock the loop runs on, the waits, the frames
// shown. The backend pointer and the inbox are shared with other threads (the
// instance socket's), so they are guarded; everything else is the UI thread's.

#include "platform/wm/attached_backend.h"

#include "platform/backend/shared/event_inbox.h"
#include "platform/gdi/wiring.h"
#include "platform/wm/wiring.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

namespace wm::detail {
namespace {

struct Shared {
  std::mutex mutex;
  backend::Backend* backend = nullptr;
  backend::EventInbox inbox; // events injected while no backend is attached
};

// Never destroyed: other threads may still reach it while the process ends.
Shared& shared() {
  static auto* s = new Shared;
  return *s;
}

// UI thread only.
backend::Backend* attached = nullptr;
constexpr std::uint64_t kNothingPresented = std::numeric_limits<std::uint64_t>::max();
std::uint64_t presentedDrawCount = kNothingPresented;
bool everythingChanged = true;

std::uint64_t steadyMs() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

std::optional<backend::Event> takeInbox() { return shared().inbox.take(); }

} // namespace

backend::Backend* attachedBackend() { return attached; }

std::uint64_t now() { return attached != nullptr ? attached->now() : steadyMs(); }

std::optional<backend::Event> pollEvent() {
  if (auto e = takeInbox()) {
    return e;
  }
  if (attached != nullptr) {
    return attached->wait(attached->now());
  }
  return std::nullopt;
}

bool waitForEvent(std::optional<std::uint64_t> deadline, std::optional<backend::Event>* event) {
  if (attached != nullptr) {
    *event = attached->wait(deadline);
    return true;
  }
  if (!deadline) {
    return false;
  }
  const std::uint64_t t = steadyMs();
  if (*deadline > t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(*deadline - t));
  }
  *event = takeInbox();
  return true;
}

void presentIfChanged() {
  if (attached == nullptr) {
    return;
  }
  const std::uint64_t count = gdi::device::screenDrawCount();
  if (count == presentedDrawCount) {
    return;
  }
  const auto screen = gdi::device::screen();
  if (screen.pixels == nullptr) {
    return;
  }
  presentedDrawCount = count;
  gdi::device::RowSpan changed = gdi::device::takeScreenChanges();
  if (everythingChanged) changed = {0, screen.height};
  everythingChanged = false;
  attached->present(screen, changed);
}

void resetAttachedBackend() {
  device::attachBackend(nullptr);
  const std::lock_guard lock(shared().mutex);
  shared().inbox.clear();
}

} // namespace wm::detail

namespace wm::device {

void attachBackend(backend::Backend* backend) {
  const std::lock_guard lock(detail::shared().mutex);
  detail::shared().backend = backend;
  detail::attached = backend;
  detail::presentedDrawCount = detail::kNothingPresented;
  detail::everythingChanged = true; // a backend new to the screen is shown all of it
}

backend::Backend* attachedBackend() { return detail::attached; }

void injectInput(const backend::Event& event) {
  const std::lock_guard lock(detail::shared().mutex);
  if (detail::shared().backend != nullptr) {
    detail::shared().backend->inject(event);
  } else {
    detail::shared().inbox.push(event);
  }
}

} // namespace wm::device
