// Which backend a program gets: by name from the options or VORLEX_BACKEND,
// else the first of the table that can be used here. Without a display only
// headless can be, and it answers to its features, not to its name.

#include "platform/startup/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using backend::Feature;

// Sets (or with nothing, unsets) an environment variable for the test's span.
class ScopedVariable {
public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> old_;
};

struct NoDisplay {
  ScopedVariable x11{"DISPLAY", std::nullopt};
  ScopedVariable wayland{"WAYLAND_DISPLAY", std::nullopt};
};

TEST(ChooseBackend, UnsetOrEmptyVariableTakesTheFirstUsableBackend) {
  const NoDisplay none;
  for (const std::optional<std::string>& value : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    const ScopedVariable chosen("VORLEX_BACKEND", value);
    for (const bool virtualTime : {false, true}) {
      startup::Options options;
      options.virtualTime = virtualTime;
      const auto host = startup::chooseBackend(options);
      ASSERT_TRUE(host) << "variable " << (value ? "empty" : "unset");
      EXPECT_EQ(host->name(), "headless");
      EXPECT_FALSE(host->hasFeature(Feature::modalBox));
      EXPECT_EQ(host->hasFeature(Feature::realTime), !virtualTime);
    }
  }
}

TEST(ChooseBackend, ANameFromTheOptionsOrTheVariableIsTaken) {
  const NoDisplay none;
  const ScopedVariable chosen("VORLEX_BACKEND", "headless");
  EXPECT_EQ(startup::chooseBackend({})->name(), "headless");
  const ScopedVariable other("VORLEX_BACKEND", "sdl");
  EXPECT_EQ(startup::chooseBackend({.backend = "headless"})->name(), "headless");
}

TEST(ChooseBackend, AnUnknownNameGivesNoBackend) {
  const NoDisplay none;
  const ScopedVariable chosen("VORLEX_BACKEND", "framebuffer");
  testing::internal::CaptureStderr();
  EXPECT_EQ(startup::chooseBackend({}), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vorlex: unknown backend \"framebuffer\" (VORLEX_BACKEND is wayland, x11, sdl or headless)\n");
}

// A scripted move wakes the show as a tap does; the about page ignores it.
TEST(ChooseBackend, TheProgramsHeadlessBackendWakesOnMotionOutsideTheAboutPage) {
  const NoDisplay none;
  const ScopedVariable chosen("VORLEX_BACKEND", "headless");
  const ScopedVariable script("VORLEX_HEADLESS_INPUT", "move@0:120,160;move@10:160,160;key@20:27");
  for (const bool about : {false, true}) {
    startup::Options options;
    options.virtualTime = true;
    options.aboutMode = about;
    const auto host = startup::chooseBackend(options);
    ASSERT_TRUE(host);
    const auto first = host->wait(std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, about ? backend::Event::Type::key : backend::Event::Type::tap)
        << "about page " << about;
  }
}

// A screensaver host's window is shown only by a backend that can show there,
// whatever VORLEX_BACKEND names; without a display it says why, in one line
// kept for the caller.
TEST(ChooseBackend, ASaverWindowIsAskedOfABackendThatCanShowThere) {
  const NoDisplay none;
  const ScopedVariable chosen("VORLEX_BACKEND", "headless");
  std::string failure;
  testing::internal::CaptureStderr();
  EXPECT_EQ(startup::chooseSaverBackend({.kind = startup::SaverWindow::Kind::root}, &failure), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(failure, "vorlex: cannot use a display: none is set");
}

} // namespace
