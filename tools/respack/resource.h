#pragma once
// One resource of the table the packer writes.

#include <cstdint>
#include <string>
#include <vector>

namespace respack {

struct Resource {
  std::u16string typeName; // empty for a numeric type
  std::uint16_t type = 0;  // used when typeName is empty
  std::int32_t id = 0;
  std::vector<std::uint8_t> bytes;
};

// Appends little-endian values, the byte order of every binary resource.
class ByteWriter {
public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  // A zero-terminated UTF-16 string.
  void text(const std::u16string& s) {
    for (char16_t c : s) {
      u16(static_cast<std::uint16_t>(c));
    }
    u16(0);
  }
  void alignTo4() {
    while (bytes_.size() % 4 != 0) {
      u8(0);
    }
  }
  void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  void patchU16(std::size_t at, std::uint16_t v) {
    bytes_[at] = static_cast<std::uint8_t>(v);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
  std::vector<std::uint8_t> bytes_;
};

} // namespace respack
