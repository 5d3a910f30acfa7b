#pragma once
// The clock as the shell shows it, in English whatever the host's locale.

#include <ctime>
#include <string>

namespace shell {

// "14:05"
std::u16string timeText(const std::tm& when);
// "Friday, December 18, 2026"
std::u16string dateText(const std::tm& when);

} // namespace shell
