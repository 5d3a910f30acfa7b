/*
 * A first-in, first-out queue whose every operation holds the same mutex.
 */
#include "platform/backend/shared/event_inbox.h"

#include <utility>

namespace backend {

void EventInbox::push(const Event& event) {
  const std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::optional<Event> EventInbox::take() {
  const std::lock_guard lock(mutex_);
  // Tested under the lock, so no other taker can empty the queue before front().
  if (events_.empty()) return std::nullopt;
  Event event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void EventInbox::clear() {
  const std::lock_guard lock(mutex_);
  events_.clear();
}

} // namespace backend
