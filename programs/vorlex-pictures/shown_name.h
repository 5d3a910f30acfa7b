#pragma once
// File names and messages as they are printed: whatever bytes they hold, one
// line that a terminal shows as it stands.

#include <string>
#include <string_view>

namespace photos {

// Valid UTF-8 as it is, but control characters as escapes (\n, \t, \x1b, and
// \u0085 for those past ASCII), bytes that are not UTF-8 as \xNN, and a
// backslash doubled, so every name printed is one line and says which bytes
// the name holds.
std::string shownName(std::string_view name);

} // namespace photos
