// The Wayland backend's input: the seat's pointer and keyboard as the
// device's taps and keys, and pointer motion that wakes the show.

#include "platform/backend/wayland/wayland_backend_class.h"

#include "platform/backend/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>

namespace backend::wayland {

void WaylandBackend::tap(int button) {
  if (!pointerPlace_) return;
  const Rect where = pointerPlace_->view->where();
  const auto point = tappedPixel(pointerAt_, where, device_, options_.aboutMode);
  if (!point) return;
  Event event;
  event.type = Event::Type::tap;
  event.x = point->x;
  event.y = point->y;
  event.button = button;
  events_.push_back(event);
}

// The pointer is at pointerAt_ on pointerPlace_. Each output's overlay has
// coordinates of its own, so the pointer rests where it first enters a
// place, and again where it crosses into another: only a move within one
// place counts. The show wakes as a tap where the pointer is ends it.
void WaylandBackend::pointerMoved(bool entered) {
  if (options_.aboutMode || woken_ || !pointerPlace_) return;
  if (entered && pointerPlace_ != restingPlace_) {
    restingPlace_ = pointerPlace_;
    wake_ = PointerWake{};
    wake_.restAt(pointerAt_.x, pointerAt_.y);
    return;
  }
  if (!wake_.movedTo(pointerAt_.x, pointerAt_.y)) return;
  woken_ = true;
  tap(1);
}

void WaylandBackend::key(std::uint32_t linuxKey, bool down) {
  if (linuxKey == KEY_LEFTALT || linuxKey == KEY_RIGHTALT) altDown_ = down;
  if (!down) return;
  const std::uint32_t code = wayland::virtualKey(linuxKey);
  Event event;
  event.type = Event::Type::key;
  event.keyCode = code;
  event.alt = altDown_;
  event.character = controlCharacter(code);
  events_.push_back(event);
}

void WaylandBackend::capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
  WaylandBackend& b = self(data);
  if ((caps & WL_SEAT_CAPABILITY_POINTER) && !b.pointer_) {
    b.pointer_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(b.pointer_, &kPointerListener, &b);
  } else if (!(caps & WL_SEAT_CAPABILITY_POINTER)) {
    destroyWith(b.pointer_, wl_pointer_destroy);
  }
  if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !b.keyboard_) {
    b.keyboard_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(b.keyboard_, &kKeyboardListener, &b);
  } else if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD)) {
    destroyWith(b.keyboard_, wl_keyboard_destroy);
  }
}

void WaylandBackend::pointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                                  wl_fixed_t x, wl_fixed_t y) {
  WaylandBackend& b = self(data);
  b.pointerSurface_ = surface;
  b.pointerPlace_ = b.placeOf(surface);
  if (!b.pointerPlace_) return;
  b.pointerAt_ = b.pointerPlace_->view->inView(surface, {wl_fixed_to_int(x), wl_fixed_to_int(y)});
  if (!b.options_.aboutMode) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0); // hidden over the show
  b.pointerMoved(true);
}

void WaylandBackend::pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
  WaylandBackend& b = self(data);
  if (b.pointerSurface_ != surface) return;
  b.pointerSurface_ = nullptr;
  b.pointerPlace_ = nullptr;
}

void WaylandBackend::pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  WaylandBackend& b = self(data);
  if (!b.pointerPlace_) return;
  b.pointerAt_ = b.pointerPlace_->view->inView(b.pointerSurface_, {wl_fixed_to_int(x), wl_fixed_to_int(y)});
  b.pointerMoved(false);
}

void WaylandBackend::pointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                                   std::uint32_t state) {
  if (state != WL_POINTER_BUTTON_STATE_PRESSED) return;
  if (button == BTN_LEFT) self(data).tap(1);
  if (button == BTN_RIGHT) self(data).tap(2);
}

void WaylandBackend::keyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                                 std::uint32_t state) {
  self(data).key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

} // namespace backend::wayland
