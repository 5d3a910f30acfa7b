// The headless backend's clock, waits and frames.

#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace backend::headless {

// Keeps the presented screen in memory and hands out injected and scripted events against a real
// or a virtual clock. wait() asks takeReady() for an event first, then checks the deadline, and
// otherwise jumps the virtual clock or sleeps on the semaphore that inject() posts. The script,
// the virtual time and the record of the last frame are shared under mutex_. inject() does not
// take that mutex: it fills the inbox and then posts.
WakeSignal::WakeSignal() { sem_init(&posted_, 0, 0); }

WakeSignal::~WakeSignal() { sem_destroy(&posted_); }

void WakeSignal::post() { sem_post(&posted_); }

void WakeSignal::waitUntil(std::chrono::steady_clock::time_point deadline) {
  // steady_clock is CLOCK_MONOTONIC.
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  const timespec at{static_cast<std::time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  // The result is not looked at: a post, the deadline and a signal all send the caller round its
  // loop to look again.
  sem_clockwait(&posted_, CLOCK_MONOTONIC, &at);
}

void WakeSignal::wait() {
  // A signal ends sem_wait early with EINTR, which is no post, so the wait starts over.
  while (sem_wait(&posted_) != 0 && errno == EINTR) {
  }
}

HeadlessBackend::HeadlessBackend(Options options)
    : virtualTime_(options.virtualTime), keepFrames_(options.keepFrames), wakeOnMotion_(options.wakeOnMotion),
      onPresent_(std::move(options.onPresent)), start_(std::chrono::steady_clock::now()) {
  // Stable, so entries with the same time fire in the order given; takeReady() looks only at the
  // front and relies on this order.
  std::stable_sort(options.script.begin(), options.script.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
  script_.assign(options.script.begin(), options.script.end());
}

std::uint64_t HeadlessBackend::realNow() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

std::uint64_t HeadlessBackend::now() {
  if (virtualTime_) {
    const std::lock_guard lock(mutex_);
    return virtualNow_;
  }
  return realNow();
}

// Called with the mutex held: an injected event first, then a scripted one
// that is due.
std::optional<Event> HeadlessBackend::takeReady(std::uint64_t now) {
  if (auto e = injected_.take()) {
    return e;
  }
  // Loops because a move that makes no tap is used up silently, and the entry behind it may be due
  // as well.
  while (!script_.empty() && script_.front().at <= now) {
    ScriptedEvent scripted = std::move(script_.front());
    script_.pop_front();
    if (!scripted.move) return scripted.event;
    const Event& to = scripted.event;
    if (wakeOnMotion_ && pointerWake_.movedTo(to.x, to.y) && !woken_) {
      woken_ = true;
      return Event::tapAt(to.x, to.y);
    }
  }
  return std::nullopt;
}

std::optional<Event> HeadlessBackend::wait(std::optional<std::uint64_t> deadline) {
  std::unique_lock lock(mutex_);
  for (;;) {
    const std::uint64_t t = virtualTime_ ? virtualNow_ : realNow();
    // Looked at before the deadline, so a tap scripted for 1000 wins over a deadline of 1000.
    if (auto e = takeReady(t)) {
      return e;
    }
    if (deadline && t >= *deadline) {
      return std::nullopt;
    }
    std::optional<std::uint64_t> wakeAt = deadline;
    if (!script_.empty()) {
      wakeAt = wakeAt ? std::min(*wakeAt, script_.front().at) : script_.front().at;
    }
    if (virtualTime_ && wakeAt) {
      // With the clock at 0, a deadline of 40 and a tap at 25, the clock jumps to 25 and the next
      // pass returns the tap.
      virtualNow_ = std::max(virtualNow_, *wakeAt); // nothing queued: time jumps
      continue;
    }
    // An event injected from here on is posted after it is in the inbox, so
    // the sleep below ends at once for one that the look above missed.
    lock.unlock();
    // An event taken without sleeping leaves its post behind, so a later sleep may end at once;
    // the loop then finds nothing and sleeps again.
    if (wakeAt) {
      wake_.waitUntil(start_ + std::chrono::milliseconds(*wakeAt));
    } else {
      wake_.wait(); // only an injected event can end this wait
    }
    lock.lock();
  }
}

void HeadlessBackend::present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  std::uint64_t presentedAt = 0;
  {
    const std::lock_guard lock(mutex_);
    if (keepFrames_) {
      const auto count = static_cast<std::size_t>(std::max(0, screen.width)) *
                         static_cast<std::size_t>(std::max(0, screen.height));
      // Null pixels give an empty frame, with no offset added to a null pointer.
      frame_.assign(screen.pixels, screen.pixels != nullptr ? screen.pixels + count : screen.pixels);
    }
    frameWidth_ = screen.width;
    frameHeight_ = screen.height;
    changed_ = changed; // memory holds nothing else to upload
    ++presents_;
    presentedAt = virtualTime_ ? virtualNow_ : realNow();
  }
  // Called after the mutex is released, so the hook can call now() or lastFrame(), which lock it
  // again.
  if (onPresent_) {
    onPresent_(screen, presentedAt);
  }
}

void HeadlessBackend::raise() {
  const std::lock_guard lock(mutex_);
  ++raises_;
}

void HeadlessBackend::inject(const Event& event) {
  injected_.push(event);
  wake_.post();
}

std::vector<std::uint32_t> HeadlessBackend::lastFrame() const {
  const std::lock_guard lock(mutex_);
  return frame_;
}

std::int32_t HeadlessBackend::frameWidth() const {
  const std::lock_guard lock(mutex_);
  return frameWidth_;
}

std::int32_t HeadlessBackend::frameHeight() const {
  const std::lock_guard lock(mutex_);
  return frameHeight_;
}

std::uint64_t HeadlessBackend::presentCount() const {
  const std::lock_guard lock(mutex_);
  return presents_;
}

gdi::device::RowSpan HeadlessBackend::lastChanged() const {
  const std::lock_guard lock(mutex_);
  return changed_;
}

std::uint64_t HeadlessBackend::raiseCount() const {
  const std::lock_guard lock(mutex_);
  return raises_;
}

void HeadlessBackend::advance(std::uint64_t ms) {
  // Posts nothing: a virtual wait sleeps only with no deadline and an empty script, so a later
  // clock could not end it.
  if (virtualTime_) {
    const std::lock_guard lock(mutex_);
    virtualNow_ += ms;
  }
}

} // namespace backend::headless
