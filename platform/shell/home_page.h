#pragma once
// The home page the device shows before the system starts: a top bar with the
// start emblem, the active program's title and the time, and a "today" page
// with the date and a few rows.

#include "platform/gdi/gdi.h"

#include <cstdint>
#include <ctime>

namespace shell {

void drawHomePage(gdi::Dc dc, std::int32_t width, std::int32_t height, const std::tm& now);

} // namespace shell
