#pragma once
// What the programs show, read off the device screen of a screenshot. Each
// check returns an empty string when the picture is what it expects, else
// what is wrong with it.

#include "tests/e2e/device_view.h"

#include <string>

namespace e2e {

// The device's home page (a navy top bar over a white page) darkened part of
// the way to black: the page an even grey strictly between black and white,
// and the bar's colour darkened to the same level.
std::string darkenedHomePageFault(const DeviceView& view);

// A title: bright text in the middle rows, centred across, on black.
std::string titleFault(const DeviceView& view);

// Something of the show: not every device pixel black.
std::string blackScreenFault(const DeviceView& view);

// The about page: below the top bar a white page with a black rule 26 rows
// down, the four texts each inside its box and nothing else on it, and the
// menu bar at the bottom.
std::string aboutPageFault(const DeviceView& view);

} // namespace e2e
