#pragma once
// Types shared by every part of the device.

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The module instance handed to the system's entry function. Our device has
// one module, the executable; its instance is kModuleInstance.
using Instance = std::uint32_t;
inline constexpr Instance kModuleInstance = 0x00010000;

// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD; never throws.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Length of a zero-terminated UTF-16 string, in code units; 0 for null.
std::size_t length(const char16_t* text);

} // namespace base
