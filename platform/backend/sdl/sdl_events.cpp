// The SDL backend's events and input: the host's events as the device's,
// injected events first, pointer motion that wakes the show.

#include "platform/backend/sdl/sdl_backend_class.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/shared/wait_timeout.h"
#include "platform/backend/x11/x11_cover_answer.h"
#include "platform/backend/x11/x11_embed.h"

#include <cstring>
#include <vector>

namespace backend::sdl {

std::optional<Event> SdlBackend::wait(std::optional<std::uint64_t> deadline) {
  for (;;) {
    if (auto event = injected_.take()) return event;
    const std::optional<int> left = waitTimeout(now(), deadline);
    if (!left) return std::nullopt;
    SDL_Event host;
    if (SDL_WaitEventTimeout(&host, *left) == 0) continue;
    if (auto event = translate(host)) return event;
  }
}

void SdlBackend::inject(const Event& event) {
  injected_.push(event);
  // Only a wake-up: the event itself waits in injected_, so a full SDL
  // queue delays it to the next wake instead of losing it.
  SDL_Event wake{};
  wake.type = wakeEvent_;
  SDL_PushEvent(&wake);
}

// Where the pointer rests as the show starts. Only X tells where it is
// before it moves; elsewhere it rests where it is first seen.
void SdlBackend::restPointer() {
  if (outputs_) {
    if (const auto spot = outputs_->pointer()) wake_.restAt(*spot);
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y); // on X, the root's coordinates
  wake_.restOnRoot({x, y});
}

std::optional<Event> SdlBackend::outputsEvent(const XEvent& event) {
  const x11::CoverAnswer answer = x11::answerTo(outputs_->take(event), options_.deliverInput, wake_);
  if (answer.rearrange && shown_) rearrange(true);
  if (answer.showCoversWhole) showCoversWhole();
  return answer.event;
}

// The device pixel a host point of our window shows, or the nearest one
// (tappedPixel); an arranged window by the area the point is in.
std::optional<Point> SdlBackend::devicePixelAt(Point host, bool aboutPage) const {
  const Size device = deviceSize();
  const Size window = view_->windowSize();
  const std::vector<Rect> places = view_->places(window);
  if (places.empty()) return std::nullopt;
  const auto area = areaAt(host, view_->areas());
  return tappedPixel(host, places[area.value_or(0)], device, aboutPage);
}

std::optional<Event> SdlBackend::translate(const SDL_Event& host) {
  switch (host.type) {
  case SDL_QUIT: return close();
  case SDL_WINDOWEVENT: return windowEvent(host.window);
  case SDL_MOUSEBUTTONDOWN: return tap(host.button);
  case SDL_MOUSEMOTION: return pointerMoved(host.motion);
  case SDL_KEYDOWN: return key(host.key);
  case SDL_SYSWMEVENT: return windowManagerEvent(host.syswm);
  default: return std::nullopt;
  }
}

std::optional<Event> SdlBackend::windowManagerEvent(const SDL_SysWMEvent& host) {
  const XEvent* event = host.msg ? x11EventOf(*host.msg) : nullptr;
  if (!event) return std::nullopt;
  if (foreign_ && x11::isDestruction(*event, foreignId_)) {
    gone_ = true;
    return close();
  }
  if (foreign_) {
    // SDL does not tell a foreign window's new size; X does.
    if (const auto size = x11::newSize(*event, foreignId_); size && !gone_) view_->arrange({}, *size);
    return std::nullopt;
  }
  if (outputs_) return outputsEvent(*event);
  return std::nullopt;
}

std::optional<Event> SdlBackend::windowEvent(const SDL_WindowEvent& host) {
  if (host.windowID != windowId_) return std::nullopt;
  switch (host.event) {
  case SDL_WINDOWEVENT_EXPOSED:
  case SDL_WINDOWEVENT_SHOWN:
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    if (!gone_) view_->redraw();
    [[fallthrough]];
  case SDL_WINDOWEVENT_MOVED:
    // Where the window lies decides which monitors it shows.
    if (outputs_ && shown_) rearrange(false);
    return std::nullopt;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
  case SDL_WINDOWEVENT_FOCUS_LOST: {
    if (!options_.deliverInput) return std::nullopt;
    Event event;
    event.type = Event::Type::activation;
    event.active = host.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    return event;
  }
  default: return std::nullopt;
  }
}

std::optional<Event> SdlBackend::tap(const SDL_MouseButtonEvent& host) {
  if (!options_.deliverInput || host.windowID != windowId_) return std::nullopt;
  int button = 0;
  if (host.button == SDL_BUTTON_LEFT) button = 1;
  if (host.button == SDL_BUTTON_RIGHT) button = 2;
  if (button == 0) return std::nullopt;
  const auto point = devicePixelAt({host.x, host.y}, options_.aboutMode);
  if (!point) return std::nullopt;
  Event event;
  event.type = Event::Type::tap;
  event.x = point->x;
  event.y = point->y;
  event.button = button;
  return event;
}

std::optional<Event> SdlBackend::pointerMoved(const SDL_MouseMotionEvent& host) {
  if (host.windowID != windowId_ || !wake_.listening()) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const auto device = devicePixelAt({host.x, host.y}, false);
  if (!device) return std::nullopt;
  const int screen = outputs_ ? outputs_->defaultScreen() : 0;
  return wake_.movedTo({screen, {x + host.x, y + host.y}}, *device);
}

std::optional<Event> SdlBackend::key(const SDL_KeyboardEvent& host) {
  // Keys reach the window under the pointer even when the host never said
  // it had the focus; those come without a window.
  if (!options_.deliverInput || (host.windowID != windowId_ && host.windowID != 0)) return std::nullopt;
  const std::uint32_t code = sdl::virtualKey(host.keysym.sym);
  if (code == 0) return std::nullopt;
  Event event;
  event.type = Event::Type::key;
  event.keyCode = code;
  event.alt = (host.keysym.mod & KMOD_ALT) != 0;
  event.character = textOfKey();
  if (event.character == 0) event.character = controlCharacter(code);
  return event;
}

// The host sends the text a key makes right after the key itself.
std::uint32_t SdlBackend::textOfKey() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return 0;
  if (next.type != SDL_TEXTINPUT) return 0;
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  return sdl::firstCodePoint(next.text.text);
}

} // namespace backend::sdl
