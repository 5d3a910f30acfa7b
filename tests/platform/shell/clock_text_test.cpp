/*
 * Checks the date and time texts made from a std::tm, for ordinary days and for fields out of
 * range.
 */
#include "platform/shell/clock_text.h"

#include <gtest/gtest.h>

namespace {

// std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
// Nothing is normalised, so odd values arrive as given.
std::tm at(int year, int month, int day, int weekday, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_wday = weekday;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(ClockText, DateAndTimeReadAsOnTheHomePage) {
  struct Case {
    std::tm when;
    const char16_t* date;
    const char16_t* time;
  };
  const Case cases[] = {
      {at(2026, 12, 18, 5, 9, 4), u"Friday, December 18, 2026", u"09:04"},
      {at(2027, 1, 3, 0, 23, 59), u"Sunday, January 3, 2027", u"23:59"},
      {at(2000, 2, 29, 2, 0, 0), u"Tuesday, February 29, 2000", u"00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::dateText(c.when), c.date);
    EXPECT_EQ(shell::timeText(c.when), c.time);
  }
}

TEST(ClockText, FieldsOutOfRangeStayReadable) {
  // Hour 25 and minute 61 are held at 23 and 59. The date only has to give some text.
  const std::tm odd = at(2026, 13, 40, 9, 25, 61);
  EXPECT_EQ(shell::timeText(odd), u"23:59");
  EXPECT_FALSE(shell::dateText(odd).empty());
}

} // namespace
