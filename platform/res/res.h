#pragma once
// The executable's resource table, looked up by (type, integer id).

#include "platform/base/types.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace res {

// A resource's place in the table; 0 is none.
struct Hrsrc {
  std::uint32_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
};

// Types are names (the show's pictures are "JPG") or the standard numeric
// types below.
inline constexpr std::uint16_t RT_ICON = 3;
inline constexpr std::uint16_t RT_MENU = 4;
inline constexpr std::uint16_t RT_RCDATA = 10;
inline constexpr std::uint16_t RT_GROUP_ICON = 14;
inline constexpr std::uint16_t RT_VERSION = 16;

// The module is the executable's instance (base::kModuleInstance, or 0 for the
// executable itself); any other module holds nothing. Type names compare
// without regard to ASCII case. A handle found before the table was replaced is
// refused.
Hrsrc findResource(base::Instance module, std::int32_t id, const char16_t* typeName);
Hrsrc findResource(base::Instance module, std::int32_t id, std::uint16_t type);
// The resource's bytes; valid while the program runs. Null for none.
const void* loadResource(base::Instance module, Hrsrc resource);
std::uint32_t sizeofResource(base::Instance module, Hrsrc resource);

// ---- The table -------------------------------------------------------------

struct Entry {
  const char16_t* typeName; // null for a numeric type
  std::uint16_t type;       // used when typeName is null
  std::int32_t id;
  const std::uint8_t* data;
  std::uint32_t size;
};

// The program's table is generated at build time and installed before the
// system starts (the generated code does it from a static constructor in the
// executable). Tests may install a table of their own. The entries are copied;
// the bytes they point at must stay for as long as the table is installed.
void installTable(std::span<const Entry> entries);

// ---- Stand-ins -------------------------------------------------------------

// A resource that stands in for the table's entry of the same type and id, or
// joins the table when it has none. The layer keeps its own copy of the bytes.
struct StandIn {
  std::u16string typeName; // empty for a numeric type
  std::uint16_t type = 0;  // used when typeName is empty
  std::int32_t id = 0;
  std::vector<std::uint8_t> bytes;
};

// Replaces the stand-ins installed before (none: the table as it was
// installed). They outlive a later installTable, which they apply to as well.
void installStandIns(std::vector<StandIn> standIns);

} // namespace res
