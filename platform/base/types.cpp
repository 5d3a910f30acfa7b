/*
 * Converts text between UTF-8 and UTF-16 and counts the units of zero-terminated UTF-16 strings.
 * Both conversions walk their input once, one code point at a time, and go on after an ill-formed
 * part with U+FFFD in its place. No state is kept between calls.
 */
#include "platform/base/types.h"

namespace base {

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  while (i < text.size()) {
    const unsigned c = byte(i);
    char32_t cp = 0xFFFD;
    // The defaults stand for a bad byte: one U+FFFD, one byte consumed. C0, C1 and F5 upwards stay
    // at them, since they could only begin overlong forms or values above U+10FFFF.
    std::size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c < 0xE0) {
      n = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
      n = 3;
    } else if (c >= 0xF0 && c < 0xF5) {
      n = 4;
    }
    if (n > 1) {
      if (i + n > text.size()) {
        n = 1;
      } else {
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t v = c & (0x7Fu >> n);
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
          const unsigned t = byte(i + k);
          if ((t & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          v = v << 6 | (t & 0x3F);
        }
        const bool overlong = (n == 3 && v < 0x800) || (n == 4 && v < 0x10000);
        const bool surrogate = v >= 0xD800 && v <= 0xDFFF;
        if (ok && !overlong && !surrogate && v <= 0x10FFFF) {
          cp = v;
        } else {
          // Only the lead byte is given up, so the byte that broke the sequence is read again: E2
          // 41 42 gives U+FFFD, 'A', 'B'.
          n = 1;
        }
      }
    }
    i += n;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate that is not part of a pair has no UTF-8 form.
      cp = 0xFFFD;
    }
    const auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
      put(cp);
    } else if (cp < 0x800) {
      put(0xC0 | cp >> 6);
      put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      put(0xE0 | cp >> 12);
      put(0x80 | (cp >> 6 & 0x3F));
      put(0x80 | (cp & 0x3F));
    } else {
      put(0xF0 | cp >> 18);
      put(0x80 | (cp >> 12 & 0x3F));
      put(0x80 | (cp >> 6 & 0x3F));
      put(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::size_t length(const char16_t* text) {
  if (text == nullptr) {
    return 0;
  }
  std::size_t n = 0;
  while (text[n] != 0) {
    ++n;
  }
  return n;
}

} // namespace base
