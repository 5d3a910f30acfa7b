/*
 * Measures each reported position against one resting spot, which later motion never shifts, so
 * slow drift adds up until it passes the threshold.
 */
#include "platform/backend/shared/pointer_wake.h"

namespace backend {

void PointerWake::restAt(std::int32_t x, std::int32_t y) { rest_ = Spot{x, y}; }

bool PointerWake::movedTo(std::int32_t x, std::int32_t y) {
  if (!rest_) {
    rest_ = Spot{x, y};
    return false;
  }
  const std::int64_t dx = std::int64_t{x} - rest_->x;
  const std::int64_t dy = std::int64_t{y} - rest_->y;
  // Squares are compared, which spares a root: at threshold 8, a move of (8, 0) gives 64 > 64,
  // still at rest.
  return dx * dx + dy * dy > std::int64_t{threshold_} * threshold_;
}

} // namespace backend
