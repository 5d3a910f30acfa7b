// A backend that shows on X (the X11 backend, or SDL's over X: the build
// compiles this once for each) on a private X server: what it shows, and the
// input it turns into device events.

#include VORLEX_BACKEND_HEADER
#include "platform/backend/shared/host_geometry.h"
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

namespace backend {
namespace {

using namespace std::chrono_literals;

// Every device pixel different, none black: red is x, green and blue carry y.
std::uint32_t patternAt(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y & 0xFF) << 8 | 0x40u |
         static_cast<std::uint32_t>(y >> 8);
}

struct Screen {
  std::vector<std::uint32_t> pixels;
  Screen() : pixels(240 * 320) {
    for (std::int32_t y = 0; y < 320; ++y)
      for (std::int32_t x = 0; x < 240; ++x) pixels[static_cast<std::size_t>(y * 240 + x)] = patternAt(x, y);
  }
  gdi::device::Pixels32 view() { return {pixels.data(), 240, 320}; }
};

// Where the first host pixel differs from the device screen shown at
// (xtest::kScreenLeft, xtest::kScreenTop) and xtest::kScreenScale with black around it; empty when none does.
std::string firstDifference(const xtest::Image& shot, const Screen& screen, bool checkBorder) {
  for (std::int32_t y = 0; y < shot.height; ++y) {
    for (std::int32_t x = 0; x < shot.width; ++x) {
      const bool inside = x >= xtest::kScreenLeft && x < xtest::kScreenLeft + 240 * xtest::kScreenScale &&
                          y >= xtest::kScreenTop && y < xtest::kScreenTop + 320 * xtest::kScreenScale;
      if (!inside && !checkBorder) continue;
      const std::uint32_t expected =
          inside ? screen.pixels[static_cast<std::size_t>((y - xtest::kScreenTop) / xtest::kScreenScale * 240 +
                                                          (x - xtest::kScreenLeft) / xtest::kScreenScale)]
                 : 0;
      if (shot.at(x, y) != expected) {
        char text[96];
        std::snprintf(text, sizeof text, "host (%d, %d) is %06x, expected %06x", x, y, shot.at(x, y), expected);
        return text;
      }
    }
  }
  return {};
}

// `options` on the displays the environment names now, as the programs'
// startup hands them in.
WindowOptions onTheDisplays(WindowOptions options) {
  const auto value = [](const char* variable) {
    const char* set = std::getenv(variable);
    return std::string(set != nullptr ? set : "");
  };
  options.displays = {.x11 = value("DISPLAY"),
                      .wayland = value("WAYLAND_DISPLAY"),
                      .runtimeDir = value("XDG_RUNTIME_DIR"),
                      .sdlDriverNamed = !value("SDL_VIDEODRIVER").empty()};
  return options;
}

class OnXvfb : public testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
      if (!xtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("VORLEX_WINDOWED");
    display_ = xtest::VirtualDisplay::start(xtest::kHostWidth, xtest::kHostHeight);
    ASSERT_TRUE(display_) << "Xvfb did not start";
  }

  // A backend whose window has appeared: as in the programs, with the device's
  // first frame (black here; tests present their own pictures after it).
  std::unique_ptr<Backend> open(const WindowOptions& options) {
    auto backend = VORLEX_MAKE_BACKEND(onTheDisplays(options));
    EXPECT_TRUE(backend);
    if (backend) {
      std::vector<std::uint32_t> black(240 * 320, 0);
      backend->present({black.data(), 240, 320});
    }
    return backend;
  }

  // Lets the backend handle what the host sent (exposures, mapping), without
  // taking input away from a test: returns any input that came meanwhile.
  static std::vector<Event> settle(Backend& backend, std::chrono::milliseconds time = 100ms) {
    std::vector<Event> events;
    const std::uint64_t until = backend.now() + static_cast<std::uint64_t>(time.count());
    while (auto event = backend.wait(until)) events.push_back(*event);
    return events;
  }

  // The first event of `type` within `timeout`, skipping others.
  static std::optional<Event> next(Backend& backend, Event::Type type, std::chrono::milliseconds timeout = 3s) {
    const std::uint64_t until = backend.now() + static_cast<std::uint64_t>(timeout.count());
    while (auto event = backend.wait(until)) {
      if (event->type == type) return event;
    }
    return std::nullopt;
  }

  // Screenshots until the host shows `screen`, for up to three seconds.
  static std::string shownDifference(Backend& backend, const Screen& screen, bool checkBorder) {
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 30; ++attempt) {
      settle(backend);
      if (const auto shot = xtest::screenshot()) {
        difference = firstDifference(*shot, screen, checkBorder);
        if (difference.empty()) return {};
      }
    }
    return difference;
  }

  static void xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    ASSERT_EQ(xtest::run(arguments), 0);
  }

  std::unique_ptr<xtest::VirtualDisplay> display_;
};

struct ShownCase {
  const char* name;
  WindowOptions options;
  bool blackBorder; // the whole host outside the screen must be black
};

class ShowsTheScreen : public OnXvfb, public testing::WithParamInterface<ShownCase> {};

TEST_P(ShowsTheScreen, DoubledCentredAndFollowingChanges) {
  auto backend = open(GetParam().options);
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->name(), VORLEX_BACKEND_NAME);
  Screen screen;
  backend->present(screen.view());
  EXPECT_EQ(shownDifference(*backend, screen, GetParam().blackBorder), "");

  // A change of one pixel reaches the host; presenting the same screen again
  // keeps it there.
  screen.pixels[0] = 0xFFFFFF;
  screen.pixels[240 * 320 - 1] = 0x123456;
  backend->present(screen.view());
  backend->present(screen.view());
  EXPECT_EQ(shownDifference(*backend, screen, GetParam().blackBorder), "");
}

WindowOptions saver() { return {}; }
WindowOptions about() {
  WindowOptions options;
  options.aboutMode = true;
  return options;
}
WindowOptions windowedSaver() {
  WindowOptions options;
  options.windowed = true;
  return options;
}
WindowOptions onRoot() {
  WindowOptions options;
  options.onRootWindow = true;
  options.deliverInput = false;
  return options;
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowsTheScreen,
                         testing::Values(ShownCase{"FullScreen", saver(), true},
                                         ShownCase{"About", about(), false},
                                         ShownCase{"WindowedSaver", windowedSaver(), false},
                                         ShownCase{"RootWindow", onRoot(), true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OnXvfb, MouseButtonsAreTapsInDeviceCoordinates) {
  auto backend = open(saver());
  ASSERT_TRUE(backend);
  Screen screen;
  backend->present(screen.view());
  settle(*backend, 300ms);

  xdotool({"mousemove", "512", "384", "click", "1"});
  auto tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 120);
  EXPECT_EQ(tap->y, 160);
  EXPECT_EQ(tap->button, 1);

  // The pointer rested in the middle: moving it away wakes the show, once,
  // with a tap where it went.
  xdotool({"mousemove", "273", "65"});
  tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 0);
  EXPECT_EQ(tap->y, 0);
  EXPECT_EQ(tap->button, 1);

  xdotool({"click", "3"});
  tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 0);
  EXPECT_EQ(tap->y, 0);
  EXPECT_EQ(tap->button, 2);

  // The middle button gives nothing: the next tap is the corner.
  xdotool({"mousemove", "600", "400", "click", "2"});
  xdotool({"mousemove", "751", "703", "click", "1"});
  tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 239);
  EXPECT_EQ(tap->y, 319);
  EXPECT_EQ(tap->button, 1);

  // In the show a click on the black bars is a tap at the nearest pixel.
  xdotool({"mousemove", "100", "100", "click", "1"});
  tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 0);
  EXPECT_EQ(tap->y, 18);
  xdotool({"mousemove", "1000", "10", "click", "1"});
  tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 239);
  EXPECT_EQ(tap->y, 0);
}

TEST_F(OnXvfb, InTheAboutWindowClicksBesideThePageAreNoTaps) {
  auto backend = open(about());
  ASSERT_TRUE(backend);
  Screen screen;
  backend->present(screen.view());
  settle(*backend, 300ms);
  int width = 0;
  int height = 0;
  {
    const auto geometry =
        xtest::capture({"xdotool", "search", "--name", "^Vorlex$", "getwindowgeometry", "--shell"});
    ASSERT_TRUE(geometry);
    std::sscanf(geometry->c_str() + geometry->find("WIDTH="), "WIDTH=%d", &width);
    std::sscanf(geometry->c_str() + geometry->find("HEIGHT="), "HEIGHT=%d", &height);
  }
  ASSERT_GT(width, 0);
  // The window is sized to the page; made wider, it has bars left and right.
  xdotool({"search", "--name", "^Vorlex$", "windowsize", std::to_string(width + 200), std::to_string(height)});
  settle(*backend, 300ms);
  xdotool({"search", "--name", "^Vorlex$", "mousemove", "--window", "%1", "5", std::to_string(height / 2), "click",
           "1"});
  xdotool({"search", "--name", "^Vorlex$", "mousemove", "--window", "%1", std::to_string(width / 2 + 100),
           std::to_string(height / 2), "click", "1"});
  const auto tap = next(*backend, Event::Type::tap);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 120) << "the click on the bar was taken";
}

TEST_F(OnXvfb, KeysAreVirtualKeysWithTheirCharacters) {
  auto backend = open(saver());
  ASSERT_TRUE(backend);
  settle(*backend, 300ms);
  xdotool({"mousemove", "512", "384"});

  struct KeyCase {
    const char* keys;
    std::uint32_t keyCode;
    std::uint32_t character;
    bool alt;
  };
  const KeyCase cases[] = {
      {"a", 'A', 'a', false},        {"shift+b", 'B', 'B', false},  {"7", '7', '7', false},
      {"Return", 0x0D, 0x0D, false}, {"Escape", 0x1B, 0x1B, false}, {"space", 0x20, ' ', false},
      {"Left", 0x25, 0, false},      {"Up", 0x26, 0, false},        {"Right", 0x27, 0, false},
      {"Down", 0x28, 0, false},      {"F5", 0x74, 0, false},        {"alt+x", 'X', 'x', true},
      {"comma", 0xBC, ',', false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    xdotool({"key", c.keys});
    std::optional<Event> key;
    // Shift and Alt go down first and are keys of their own.
    do {
      key = next(*backend, Event::Type::key);
    } while (key && (key->keyCode == 0x10 || key->keyCode == 0x12));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->keyCode, c.keyCode);
    EXPECT_EQ(key->character, c.character);
    EXPECT_EQ(key->alt, c.alt);
  }
}

TEST_F(OnXvfb, NoWindowAppearsBeforeTheFirstFrame) {
  // A start that only brings the running instance forward presents nothing;
  // a window of its own would take the focus from the running show.
  auto backend = VORLEX_MAKE_BACKEND(onTheDisplays(saver()));
  ASSERT_TRUE(backend);
  settle(*backend, 300ms);
  const auto found = xtest::capture({"xdotool", "search", "--onlyvisible", "--name", "^Vorlex$"});
  EXPECT_TRUE(!found || found->empty()) << "visible window " << *found;
}

TEST_F(OnXvfb, FocusChangesAreActivation) {
  if (!xtest::onPath("xlogo")) GTEST_SKIP() << "xlogo is not installed";
  auto backend = open(about());
  ASSERT_TRUE(backend);
  settle(*backend, 300ms);
  const auto ours = xtest::capture({"xdotool", "search", "--name", "^Vorlex$"});
  ASSERT_TRUE(ours);
  const std::string ourWindow = ours->substr(0, ours->find('\n'));
  auto other = xtest::Child::spawn({"xlogo", "-geometry", "100x100+0+0"});
  ASSERT_TRUE(other);
  std::optional<std::string> theirs;
  for (int i = 0; i < 100 && !(theirs && !theirs->empty()); ++i) {
    std::this_thread::sleep_for(20ms);
    theirs = xtest::capture({"xdotool", "search", "--class", "xlogo"});
  }
  ASSERT_TRUE(theirs && !theirs->empty());
  const std::string theirWindow = theirs->substr(0, theirs->find('\n'));

  // Whatever focus the window had at first, it starts from not having it.
  xdotool({"windowfocus", "--sync", theirWindow});
  settle(*backend, 300ms);

  xdotool({"windowfocus", "--sync", ourWindow});
  auto activation = next(*backend, Event::Type::activation);
  ASSERT_TRUE(activation);
  EXPECT_TRUE(activation->active);

  xdotool({"windowfocus", "--sync", theirWindow});
  activation = next(*backend, Event::Type::activation);
  ASSERT_TRUE(activation);
  EXPECT_FALSE(activation->active);
}

struct WakeCase {
  const char* name;
  WindowOptions options;
};

class Inject : public OnXvfb, public testing::WithParamInterface<WakeCase> {};

TEST_P(Inject, WakesAWaitWithoutDeadlineFromAnotherThread) {
  auto backend = open(GetParam().options);
  ASSERT_TRUE(backend);
  settle(*backend);
  std::thread other([&] {
    std::this_thread::sleep_for(100ms);
    Event event;
    event.type = Event::Type::bringForward;
    event.className = u"VorlexQuenderel";
    backend->inject(event);
  });
  const auto started = std::chrono::steady_clock::now();
  std::optional<Event> event;
  do {
    event = backend->wait(std::nullopt); // host events (activation) may come first
  } while (event && event->type == Event::Type::activation);
  const auto waited = std::chrono::steady_clock::now() - started;
  other.join();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type, Event::Type::bringForward);
  EXPECT_EQ(event->className, u"VorlexQuenderel");
  EXPECT_LT(waited, 5s);
}

INSTANTIATE_TEST_SUITE_P(Hosts, Inject,
                         testing::Values(WakeCase{"OwnWindow", saver()}, WakeCase{"RootWindow", onRoot()}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OnXvfb, WithoutInputDeliveryOnlyCloseAndInjectedEventsArrive) {
  WindowOptions options = saver();
  options.deliverInput = false;
  auto backend = open(options);
  ASSERT_TRUE(backend);
  settle(*backend, 300ms);
  xdotool({"mousemove", "512", "384", "click", "1", "key", "a"});
  // Give the host time to deliver what it would.
  for (const Event& event : settle(*backend, 500ms)) ADD_FAILURE() << "event of type " << int(event.type);
  backend->inject(Event::closeRequest());
  const auto event = backend->wait(backend->now() + 3000);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type, Event::Type::close);
}

TEST_F(OnXvfb, WaitReturnsNothingAtTheDeadline) {
  auto backend = open(saver());
  ASSERT_TRUE(backend);
  settle(*backend, 300ms);
  const std::uint64_t deadline = backend->now() + 120;
  while (backend->wait(deadline)) {
  }
  EXPECT_GE(backend->now(), deadline);
}

TEST_F(OnXvfb, EmbeddedWindowGoingAwayClosesTheRun) {
  if (!xtest::onPath("xlogo")) GTEST_SKIP() << "xlogo is not installed";
  auto host = xtest::Child::spawn({"xlogo", "-geometry", "300x200+0+0"});
  ASSERT_TRUE(host);
  std::optional<std::string> found;
  for (int i = 0; i < 100 && !(found && !found->empty()); ++i) {
    std::this_thread::sleep_for(20ms);
    found = xtest::capture({"xdotool", "search", "--class", "xlogo"});
  }
  ASSERT_TRUE(found && !found->empty());
  WindowOptions options;
  options.embedWindow = std::stoull(found->substr(0, found->find('\n')));
  options.deliverInput = false;
  auto backend = open(options);
  ASSERT_TRUE(backend);
  Screen screen;
  backend->present(screen.view());
  settle(*backend);

  host->signal(SIGKILL);
  host->waitExit(3s);
  const auto close = next(*backend, Event::Type::close, 5s);
  ASSERT_TRUE(close);
  backend->present(screen.view()); // harmless once the window is gone
}

// Where the host shows `screen` in a window of `window` size at (0, 0) other
// than the placement and the nearest pixel say; empty when it shows it so.
std::string differenceInWindow(const xtest::Image& shot, const Screen& screen, Size window) {
  const Size device{240, 320};
  const Rect where = placement(window, device);
  for (std::int32_t y = 0; y < window.height; ++y) {
    for (std::int32_t x = 0; x < window.width; ++x) {
      const auto pixel = hostToDevice({x, y}, where, device);
      const std::uint32_t expected =
          pixel ? screen.pixels[static_cast<std::size_t>(pixel->y * 240 + pixel->x)] : 0;
      if (shot.at(x, y) != expected) {
        char text[96];
        std::snprintf(text, sizeof text, "host (%d, %d) is %06x, expected %06x", x, y, shot.at(x, y), expected);
        return text;
      }
    }
  }
  return {};
}

// A host's window smaller than the device shows it shrunk (scaled on our
// side), and whole again, by the server, once it is large enough; what was
// presented meanwhile is what each shows.
TEST_F(OnXvfb, AHostWindowTooSmallForTheDeviceShowsItShrunkThenWholeAsItGrows) {
  Display* x = XOpenDisplay(nullptr);
  ASSERT_TRUE(x);
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None; // nobody draws it but the backend
  const Window host = XCreateWindow(x, DefaultRootWindow(x), 0, 0, 120, 200, 0, CopyFromParent, InputOutput,
                                    CopyFromParent, CWBackPixmap, &attributes);
  XMapWindow(x, host);
  XSync(x, False);
  WindowOptions options;
  options.embedWindow = host;
  options.deliverInput = false;
  auto backend = open(options);
  ASSERT_TRUE(backend);
  Screen screen;
  const auto shows = [&](Size window) {
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 30 && !difference.empty(); ++attempt) {
      settle(*backend);
      if (const auto shot = xtest::screenshot()) difference = differenceInWindow(*shot, screen, window);
    }
    return difference;
  };
  backend->present(screen.view());
  EXPECT_EQ(shows({120, 200}), "") << "shrunk";

  const auto resize = [&](Size size) {
    XResizeWindow(x, host, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    XSync(x, False);
  };
  resize({480, 640});
  screen.pixels[241] = 0xABCDEF;
  backend->present(screen.view());
  EXPECT_EQ(shows({480, 640}), "") << "doubled";

  resize({120, 200});
  std::fill(screen.pixels.begin(), screen.pixels.begin() + 240 * 4, 0x345678u);
  backend->present(screen.view(), {0, 4});
  EXPECT_EQ(shows({120, 200}), "") << "shrunk again";
  backend.reset();
  XDestroyWindow(x, host);
  XCloseDisplay(x);
}

TEST_F(OnXvfb, AWindowThatCannotBeDrawnIntoIsRefusedWithTheReason) {
  Display* x = XOpenDisplay(nullptr);
  ASSERT_TRUE(x);
  XSetWindowAttributes attributes{};
  const Window inputOnly =
      XCreateWindow(x, DefaultRootWindow(x), 0, 0, 300, 200, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
  XMapWindow(x, inputOnly);
  XSync(x, False);
  struct Case {
    std::uint64_t window;
    const char* reason;
  };
  for (const Case& c : {Case{0x3fffff01, "there is no window 0x3fffff01"}, Case{inputOnly, "takes input only"}}) {
    WindowOptions options;
    options.embedWindow = c.window;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(VORLEX_MAKE_BACKEND(onTheDisplays(options)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  }
  XCloseDisplay(x);
}

} // namespace
} // namespace backend
