/*
 * Turns a broken-down time into text, with names from fixed tables, and widens it to UTF-16.
 * Fields used as clock digits, names or day are clamped first, so an hour of 25 shows as 23 and no
 * index leaves its table.
 */
#include "platform/shell/clock_text.h"

#include "platform/base/types.h"

#include <cstdio>

namespace shell {
namespace {

constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

template <class T, std::size_t N>
const T& pick(const T (&names)[N], int index) {
  return names[static_cast<std::size_t>(index) % N];
}

int clampInt(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

} // namespace

std::u16string timeText(const std::tm& when) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", clampInt(when.tm_hour, 0, 23), clampInt(when.tm_min, 0, 59));
  return base::utf8ToUtf16(text);
}

std::u16string dateText(const std::tm& when) {
  char text[64];
  // tm counts months from 0 and years from 1900: month 11 and year 126 give December 2026.
  std::snprintf(text, sizeof text, "%s, %s %d, %d", pick(kWeekdays, clampInt(when.tm_wday, 0, 6)),
                pick(kMonths, clampInt(when.tm_mon, 0, 11)), clampInt(when.tm_mday, 1, 31), when.tm_year + 1900);
  return base::utf8ToUtf16(text);
}

} // namespace shell
