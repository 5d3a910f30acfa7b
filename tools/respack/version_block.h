#pragma once
// The executable's version block: file and product version 1.0.0.1, an
// application, with its version strings for language 0x0414 in code page 1200.

#include <cstdint>
#include <vector>

namespace respack {

inline constexpr std::int32_t kVersionId = 1;
inline constexpr std::uint16_t kVersionLanguage = 0x0414;
inline constexpr std::uint16_t kVersionCodePage = 1200;

std::vector<std::uint8_t> versionResource();

} // namespace respack
