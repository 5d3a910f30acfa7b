// bin/vorlex /c on a private X server: the about page in a window of its own,
// a tap on it that does not end the run, and SIGTERM ending it with 0.

#include "tests/e2e/show_pictures.h"
#include "tests/e2e/x11_session.h"

#include <signal.h>

namespace e2e {
namespace {

std::string aboutWindowShown(const DeviceView& view) {
  const std::string fault = aboutPageFault(view);
  return fault.empty() ? view.scalingFault(false) : fault;
}

class E2eAboutPage : public X11Session {};

TEST_F(E2eAboutPage, ShowsThePageAndATapOnItDoesNotEndTheRun) {
  apptest::ChildProcess& about = launch(kVorlex, {"/c"});
  const std::string window = windowNamed("^Vorlex$");
  ASSERT_FALSE(window.empty()) << "no window named Vorlex";
  std::string fault;
  const auto page = waitForPicture(window, aboutWindowShown, kShowLimit, fault);
  ASSERT_TRUE(page) << "the about page was not seen: " << fault;
  keep(*page, "page");

  // A tap on the page between the disclaimer and the maker's notice.
  const Placement where = DeviceView::of(*page)->placement();
  const int x = where.left + 120 * where.scale + where.scale / 2;
  const int y = where.top + (26 + 170) * where.scale + where.scale / 2;
  xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  EXPECT_FALSE(about.waitFor(1s)) << "the tap ended the run";
  const auto after = waitForPicture(window, aboutWindowShown, kShowLimit, fault);
  EXPECT_TRUE(after) << "the page changed after the tap: " << fault;
  if (after) keep(*after, "after-tap");

  about.signal(SIGTERM);
  EXPECT_EQ(about.waitFor(kExitLimit), 0);
}

} // namespace
} // namespace e2e
