#pragma once
// The kind of frame a JPEG file declares, read from its markers.

#include <cstdint>
#include <optional>
#include <span>

namespace picture_check {

// The start-of-frame marker (0xC0 to 0xCF, less the table markers 0xC4, 0xC8
// and 0xCC) of the file's first frame; nothing when the markers before the
// first scan hold none or run out. 0xC0 is baseline.
std::optional<std::uint8_t> frameMarker(std::span<const std::uint8_t> jpeg);

inline constexpr std::uint8_t kBaselineFrame = 0xC0;

} // namespace picture_check
