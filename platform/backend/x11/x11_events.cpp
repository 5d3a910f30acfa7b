// The X11 backend's events and input: one wait on the display and the inbox
// together, the host's events as the device's, injected events first,
// pointer motion that wakes the show.

#include "platform/backend/x11/x11_backend_class.h"

#include "platform/backend/shared/wait_timeout.h"
#include "platform/backend/x11/x11_cover_answer.h"
#include "platform/backend/x11/x11_embed.h"
#include "platform/backend/x11/x11_keys.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace backend::x11 {

std::optional<Event> X11Backend::wait(std::optional<std::uint64_t> deadline) {
  for (;;) {
    if (auto event = injected_.take()) return event;
    if (auto event = nextHostEvent()) return event;
    const std::optional<int> left = waitTimeout(now(), deadline);
    if (!left) return std::nullopt;
    sleep(*left);
  }
}

void X11Backend::sleep(int timeout) {
  // What is still in Xlib's buffer must reach the server before we sleep on
  // its answer. (Xlib's flush also reads the connection: only when there is
  // something to send.)
  if (unflushed_) {
    unflushed_ = false;
    XFlush(display_);
  }
  if (XEventsQueued(display_, QueuedAlready) > 0) return;
  pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  if (poll(watched, 2, timeout) < 0) return; // a signal: the caller looks again
  displayReadable_ = (watched[0].revents & POLLIN) != 0;
  if (watched[1].revents & POLLIN) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto taken = read(wakeFd_, &count, sizeof count);
  }
  // A connection that has ended ends the run through the display's loss,
  // which a request that needs an answer meets at once.
  if (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) XSync(display_, False);
}

void X11Backend::inject(const Event& event) {
  injected_.push(event);
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
}

std::optional<Event> X11Backend::nextHostEvent() {
  // What Xlib holds, and what has arrived since the wait (read without
  // waiting for more); the connection is read only when the wait saw data.
  const int mode = displayReadable_ ? QueuedAfterReading : QueuedAlready;
  displayReadable_ = false;
  while (XEventsQueued(display_, mode) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    unflushed_ = true; // what an event asks may draw
    if (auto translated = translate(event)) return translated;
  }
  return std::nullopt;
}

std::optional<Event> X11Backend::translate(XEvent& event) {
  if (foreign_) return foreignWindowEvent(event);
  if (outputs_ && event.xany.window != window_) return outputsEvent(event);
  switch (event.type) {
  case Expose:
    if (event.xexpose.count == 0) view_->redraw();
    return std::nullopt;
  case ConfigureNotify:
    if (event.xconfigure.window != window_) return std::nullopt;
    view_->resize({event.xconfigure.width, event.xconfigure.height});
    // Where the window lies decides which monitors it shows.
    if (outputs_ && shown_) rearrange(false);
    return std::nullopt;
  case MapNotify:
    if (event.xmap.window == window_) mapped();
    return std::nullopt;
  case UnmapNotify:
    if (event.xunmap.window == window_) viewable_ = false;
    return std::nullopt;
  case ClientMessage:
    if (event.xclient.message_type == protocols_ && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_)
      return Event::closeRequest();
    return std::nullopt;
  case ButtonPress: return tap(event.xbutton);
  case MotionNotify: return pointerMoved(event.xmotion);
  case KeyPress: return key(event.xkey);
  case FocusIn:
  case FocusOut: return focus(event.xfocus);
  default:
    if (outputs_) return outputsEvent(event); // RandR's
    return std::nullopt;
  }
}

std::optional<Event> X11Backend::foreignWindowEvent(const XEvent& event) {
  if (isDestruction(event, window_)) {
    gone_ = true;
    return Event::closeRequest();
  }
  if (gone_) return std::nullopt;
  if (const auto size = newSize(event, window_)) {
    view_->resize(*size);
  } else if (event.type == Expose && event.xexpose.window == window_ && event.xexpose.count == 0) {
    view_->redraw();
  }
  return std::nullopt;
}

std::optional<Event> X11Backend::outputsEvent(const XEvent& event) {
  const CoverAnswer answer = answerTo(outputs_->take(event), options_.deliverInput, wake_);
  if (answer.rearrange && shown_) rearrange(true);
  if (answer.showCoversWhole) showCoversWhole();
  return answer.event;
}

// Where the pointer rests as the show starts.
void X11Backend::restPointer() {
  if (outputs_) {
    if (const auto spot = outputs_->pointer()) wake_.restAt(*spot);
    return;
  }
  Window root = 0;
  Window child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int buttons = 0;
  if (XQueryPointer(display_, window_, &root, &child, &rootX, &rootY, &x, &y, &buttons))
    wake_.restOnRoot({rootX, rootY});
}

std::optional<Point> X11Backend::devicePixelAt(Point host, bool aboutPage) const {
  const std::vector<Rect> places = view_->places();
  if (places.empty()) return std::nullopt;
  const auto area = areaAt(host, view_->areas());
  return tappedPixel(host, places[area.value_or(0)], deviceSize(), aboutPage);
}

std::optional<Event> X11Backend::tap(const XButtonEvent& event) {
  if (!options_.deliverInput || event.window != window_) return std::nullopt;
  int button = 0;
  if (event.button == Button1) button = 1;
  if (event.button == Button3) button = 2;
  if (button == 0) return std::nullopt;
  const auto point = devicePixelAt({event.x, event.y}, options_.aboutMode);
  if (!point) return std::nullopt;
  return Event::tapAt(point->x, point->y, button);
}

std::optional<Event> X11Backend::pointerMoved(const XMotionEvent& event) {
  if (event.window != window_ || !wake_.listening()) return std::nullopt;
  const auto device = devicePixelAt({event.x, event.y}, false);
  if (!device) return std::nullopt;
  const int screen = outputs_ ? outputs_->defaultScreen() : DefaultScreen(display_);
  return wake_.movedTo({screen, {event.x_root, event.y_root}}, *device);
}

std::optional<Event> X11Backend::key(XKeyEvent& event) {
  if (!options_.deliverInput) return std::nullopt;
  // The key by its unshifted symbol, the character by what the modifiers make of it.
  const std::uint32_t code = virtualKey(XLookupKeysym(&event, 0));
  if (code == 0) return std::nullopt;
  KeySym made = NoSymbol;
  char text[8];
  XLookupString(&event, text, sizeof text, &made, nullptr);
  Event translated = Event::keyPress(code, (event.state & Mod1Mask) != 0);
  translated.character = characterOf(made);
  if (translated.character == 0) translated.character = controlCharacter(code);
  return translated;
}

std::optional<Event> X11Backend::focus(const XFocusChangeEvent& event) {
  if (!options_.deliverInput || event.window != window_) return std::nullopt;
  // A grab's comings and goings and the focus moving among our own windows
  // are no change of activation.
  if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return std::nullopt;
  if (event.detail == NotifyInferior || event.detail == NotifyPointer) return std::nullopt;
  return Event::activationChange(event.type == FocusIn);
}

} // namespace backend::x11
