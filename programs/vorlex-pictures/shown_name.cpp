/*
 * Turns arbitrary bytes into one printable line. ASCII is handled byte by byte; at any other byte
 * utf8Length() looks for a whole character, which is then copied or escaped by its code point.
 * Where it finds none, that single byte is escaped and the walk goes on with the next.
 */
#include "programs/vorlex-pictures/shown_name.h"

#include <cstdint>
#include <cstdio>

namespace photos {
namespace {

std::string hexEscape(unsigned value, const char* format) {
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (no
// overlong forms, no surrogates, nothing past U+10FFFF), 0 when there is none;
// its code point in `point`.
std::size_t utf8Length(std::string_view text, std::uint32_t& point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  // C0 and C1 could only begin overlong forms, and F5 upwards only values past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, point = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, point = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, point = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  // The bytes E0 80 AF decode to 0x2F, below the 0x800 that needs three bytes, so they are refused
  // as overlong.
  if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

} // namespace

std::string shownName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      switch (c) {
      case '\\': shown += "\\\\"; break;
      case '\n': shown += "\\n"; break;
      case '\r': shown += "\\r"; break;
      case '\t': shown += "\\t"; break;
      default: shown += c < 0x20 || c == 0x7F ? hexEscape(c, "\\x%02x") : std::string(1, static_cast<char>(c));
      }
      ++i;
      continue;
    }
    std::uint32_t point = 0;
    const std::size_t length = utf8Length(name.substr(i), point);
    // Stepping a single byte keeps a good character that follows: C3 41 is shown as \xc3A.
    if (length == 0) {
      shown += hexEscape(c, "\\x%02x");
      ++i;
    } else if (point <= 0x9F || point == 0x2028 || point == 0x2029) {
      shown += hexEscape(point, "\\u%04x"); // the C1 controls and the line breaks past ASCII
      i += length;
    } else {
      shown.append(name.substr(i, length));
      i += length;
    }
  }
  return shown;
}

} // namespace photos
