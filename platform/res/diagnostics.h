#pragma once
// What tools may look at in the resource layer: the resources the system read,
// in order. The system never includes this.

#include <cstdint>
#include <string>
#include <vector>

namespace res::device {

// One resource handed out by loadResource.
struct Read {
  std::u16string typeName; // empty for a numeric type
  std::uint16_t type = 0;  // the numeric type, when typeName is empty
  std::int32_t id = 0;
};

// From now on (true) every resource loadResource hands out is noted, until
// turned off (false), which forgets what was noted.
void noteReads(bool on);
// The reads noted since the last take, oldest first.
std::vector<Read> takeReads();

} // namespace res::device
