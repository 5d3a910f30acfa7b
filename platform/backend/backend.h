#pragma once
// What the device needs from its host: show the screen, wait for input or the
// next deadline, and the clock. The device owns no host loop; the backend owns
// time.

#include "platform/gdi/wiring.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace backend {

// An input event from the host, in device coordinates.
struct Event {
  enum class Type {
    tap,          // the stylus (a mouse button) goes down at (x, y); button 1 or 2
    key,          // a key goes down: keyCode, alt
    activation,   // the device's foreground window loses (active = false) or gains activation
    close,        // the host (or a signal) asks the main window to close
    bringForward, // another start asks for the top-level window of class `className`
  };
  Type type = Type::tap;
  std::int32_t x = 0;
  std::int32_t y = 0;
  int button = 1;
  std::uint32_t keyCode = 0;   // a virtual-key code: letters 'A'-'Z', digits, 0x0D Enter, 0x1B Escape...
  std::uint32_t character = 0; // the character the key makes, 0 for none
  bool alt = false;
  bool active = false;
  std::u16string className{};

  // The events that need only their kind and a field or two.
  static Event closeRequest() { return Event{.type = Type::close}; }
  static Event tapAt(std::int32_t x, std::int32_t y, int button = 1) {
    return Event{.type = Type::tap, .x = x, .y = y, .button = button};
  }
  static Event keyPress(std::uint32_t keyCode, bool alt = false) {
    return Event{.type = Type::key, .keyCode = keyCode, .alt = alt};
  }
  static Event activationChange(bool active) { return Event{.type = Type::activation, .active = active}; }
};

// The character a key makes by itself (Backspace, Tab, Enter, Escape), for a
// host that sends no text for it; 0 for any other key.
constexpr std::uint32_t controlCharacter(std::uint32_t keyCode) {
  return keyCode == 0x08 || keyCode == 0x09 || keyCode == 0x0D || keyCode == 0x1B ? keyCode : 0;
}

// What a backend can do beyond the calls every backend answers. The device asks
// for these, never for a backend by name.
enum class Feature {
  modalBox, // a box on the device screen waits for a tap or Enter (else the
            // device writes its text to standard error and answers at once)
  realTime, // now() follows the host's clock (else it jumps to each deadline)
};

class Backend {
public:
  virtual ~Backend() = default;

  // Device milliseconds since the backend started.
  virtual std::uint64_t now() = 0;

  // Waits until an event arrives or the clock reaches `deadline` (forever when
  // none). Returns the event, or nothing when the deadline came first.
  virtual std::optional<Event> wait(std::optional<std::uint64_t> deadline) = 0;

  // The screen has changed; show it. `changed` holds every row that differs
  // from the screen presented last (all of them the first time); a backend
  // may send the host only those, and nothing when it is empty.
  virtual void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) = 0;
  // Shows all of `screen`.
  void present(const gdi::device::Pixels32& screen) { present(screen, {0, screen.height}); }

  // Another start asked for this instance: bring the host window forward.
  virtual void raise() {}

  // Queues an event from any thread (a signal watcher, the instance's socket)
  // and wakes a wait() in progress.
  virtual void inject(const Event& event) = 0;

  // Whether the backend has `feature`.
  virtual bool hasFeature(Feature feature) const = 0;

  // "headless", "x11", "sdl" or "wayland", for messages; what a backend can do is hasFeature's.
  virtual std::string name() const = 0;
};

} // namespace backend
