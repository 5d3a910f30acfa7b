// File names of the instance check.

#include "platform/instance/instance_names.h"

#include <cstdint>

namespace comdll::instance {
namespace {

// Keeps the socket's path well inside what a Unix socket address holds.
constexpr std::size_t kMaxSafeName = 48;

bool isSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::string hex(std::uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  }
  return out;
}

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h = (h ^ c) * 0x100000001b3ull;
  }
  return h;
}

} // namespace

std::string safeName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (isSafe(c)) {
      out += c;
    } else {
      out += '_';
      out += hex(static_cast<unsigned char>(c), 2);
    }
  }
  if (out.size() > kMaxSafeName) {
    // A long name keeps its start and is told apart by a hash of all of it.
    out = out.substr(0, kMaxSafeName - 17) + "~" + hex(fnv1a(text), 16);
  }
  return out;
}

std::string lockFileName(std::string_view scope, std::string_view identifier) {
  return "vorlex-" + safeName(scope) + "-" + safeName(identifier) + ".lock";
}

std::string socketFileName(std::string_view scope) { return "vorlex-" + safeName(scope) + ".sock"; }

} // namespace comdll::instance
