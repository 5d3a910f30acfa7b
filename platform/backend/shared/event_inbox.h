#pragma once
// The events injected into a host from other threads (a signal watcher, the
// instance's socket), waiting for the UI thread to take them. The inbox only
// keeps them; waking a wait in progress is each host's own affair.

#include "platform/backend/backend.h"

#include <deque>
#include <mutex>
#include <optional>

namespace backend {

class EventInbox {
public:
  // From any thread.
  void push(const Event& event);
  // The oldest event, or nothing when none waits.
  std::optional<Event> take();
  // Drops every waiting event.
  void clear();

private:
  std::mutex mutex_;
  std::deque<Event> events_;
};

} // namespace backend
