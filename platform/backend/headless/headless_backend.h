#pragma once
// The headless backend: the screen stays in memory. Time is real (waits block
// until the deadline or an injected event) or virtual (when nothing is queued
// the clock jumps to the next deadline or scripted event). Scripted input
// fires when the clock reaches each event's time. Neither mode busy-waits:
// with nothing to wait for, wait() blocks until an event is injected.

#include "platform/backend/backend.h"
#include "platform/backend/shared/event_inbox.h"
#include "platform/backend/shared/pointer_wake.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <semaphore.h>

namespace backend::headless {

// An event of the input script: given to the device when the clock reaches
// `at` (device milliseconds since the backend started).
struct ScriptedEvent {
  std::uint64_t at = 0;
  Event event;
  // Not the event itself but the pointer moving to (event.x, event.y): see
  // Options::wakeOnMotion.
  bool move = false;
};

// Called on the UI thread after every present, with the screen shown and the
// device time.
using PresentHook = std::function<void(const gdi::device::Pixels32& screen, std::uint64_t now)>;

struct Options {
  bool virtualTime = false;
  std::vector<ScriptedEvent> script{}; // any order; fired in time order
  PresentHook onPresent{};
  // Whether present keeps a copy of each frame for lastFrame(). A program that
  // never asks for it spares a copy of the whole screen at every frame.
  bool keepFrames = true;
  // Saver mode: a scripted move of the pointer farther than PointerWake's
  // threshold (in device pixels) from where it rests is a tap where it went,
  // once. The pointer rests at its first scripted position. Otherwise (the
  // about page) moves are ignored.
  bool wakeOnMotion = false;
};

// How an injected event ends a wait of the UI thread: a count of the events
// posted and not yet waited for. A wait takes one, or gives up at its
// deadline; one syscall either way, where a condition variable's timed wait
// costs a second one to hand its mutex back (once a frame, in real time).
class WakeSignal {
public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // From any thread.
  void post();
  // Until a post or the deadline, whichever comes first (or, rarely, a
  // signal): the caller looks again at what is ready either way.
  void waitUntil(std::chrono::steady_clock::time_point deadline);
  void wait();

private:
  sem_t posted_;
};

class HeadlessBackend : public Backend {
public:
  explicit HeadlessBackend(Options options = {});

  std::uint64_t now() override;
  std::optional<Event> wait(std::optional<std::uint64_t> deadline) override;
  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override;
  void raise() override;
  void inject(const Event& event) override;
  bool hasFeature(Feature feature) const override { return feature == Feature::realTime && !virtualTime_; }
  std::string name() const override { return "headless"; }

  // What the device has shown: the last frame presented, row after row from
  // the top (0x00RRGGBB; empty unless the backend keeps frames), and how many
  // frames it has presented.
  std::vector<std::uint32_t> lastFrame() const;
  std::int32_t frameWidth() const;
  std::int32_t frameHeight() const;
  std::uint64_t presentCount() const;
  std::uint64_t raiseCount() const;
  // The rows the last present said had changed.
  gdi::device::RowSpan lastChanged() const;

  // Virtual time only: moves the clock forward by `ms` at once.
  void advance(std::uint64_t ms);

private:
  std::optional<Event> takeReady(std::uint64_t now);
  std::uint64_t realNow() const;

  const bool virtualTime_;
  const bool keepFrames_;
  const bool wakeOnMotion_;
  PointerWake pointerWake_;
  bool woken_ = false; // a move has tapped
  const PresentHook onPresent_;
  mutable std::mutex mutex_;
  WakeSignal wake_;
  EventInbox injected_;
  std::deque<ScriptedEvent> script_; // in time order
  std::uint64_t virtualNow_ = 0;
  const std::chrono::steady_clock::time_point start_;
  std::vector<std::uint32_t> frame_;
  std::int32_t frameWidth_ = 0;
  gdi::device::RowSpan changed_;
  std::int32_t frameHeight_ = 0;
  std::uint64_t presents_ = 0;
  std::uint64_t raises_ = 0;
};

// The input script's text form: entries separated by ';', each
// "<kind>@<ms>[:<arguments>]":
//   tap@<ms>:<x>,<y>[,<button>]   the stylus at (x, y); button 1 (default) or 2
//   move@<ms>:<x>,<y>             the host's pointer to (x, y), in device pixels
//   key@<ms>:<code>[,alt]         a key by virtual-key code, decimal or 0x hex
//   deactivate@<ms>, activate@<ms>, close@<ms>
// e.g. "tap@1000:120,160;key@2000:27;deactivate@3000", or
// "move@0:120,160;move@1000:140,160" (a move of 20 pixels, one second in). Spaces around entries
// are ignored; an empty text is an empty script. Nothing (with the reason in
// *error) when the text does not follow the form.
std::optional<std::vector<ScriptedEvent>> parseInputScript(std::string_view text, std::string* error);

// The environment variable that carries a program's input script.
inline constexpr const char* kInputScriptVariable = "VORLEX_HEADLESS_INPUT";

} // namespace backend::headless

namespace backend {

// The programs' headless backend: `options` with `inputScript` (the text of
// VORLEX_HEADLESS_INPUT, which startup reads) added. Nothing, with the reason
// reported as every factory does, when that text does not follow the
// script's form.
std::unique_ptr<Backend> makeHeadlessBackend(headless::Options options, std::string_view inputScript,
                                             std::string* failure = nullptr);

} // namespace backend
