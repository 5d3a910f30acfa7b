#pragma once
// Whether a JPEG file is fit to be one of the show's pictures: a baseline,
// 8-bit, three-component colour JPEG of the catalogue's size that decodes
// without a single warning.

#include <cstdint>
#include <span>
#include <string>

namespace picture_check {

// Why the picture does not fit; empty when it does.
std::string checkPicture(std::span<const std::uint8_t> jpeg, std::int32_t width, std::int32_t height);

} // namespace picture_check
