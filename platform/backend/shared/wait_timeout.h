#pragma once
// How long a backend's wait may block before its deadline, in the milliseconds
// poll and SDL take. Pure arithmetic.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace backend {

// -1 (block until something happens) without a deadline; none when the
// deadline has come, so the wait returns at once; else the milliseconds left,
// at most INT_MAX.
constexpr std::optional<int> waitTimeout(std::uint64_t now, std::optional<std::uint64_t> deadline) {
  if (!deadline) return -1;
  if (now >= *deadline) return std::nullopt;
  return static_cast<int>(std::min<std::uint64_t>(*deadline - now, INT_MAX));
}

} // namespace backend
