#pragma once
// The font files the text renderer carries inside it, embedded when the library
// is built.

#include <cstdint>
#include <span>

namespace comdll::text {

std::span<const std::uint8_t> dejaVuSans();
std::span<const std::uint8_t> dejaVuSansBold();

} // namespace comdll::text
