// The message queue of the one UI thread.

#include "platform/wm/message_queue.h"

#include <deque>

namespace wm::detail {
namespace {

// Keeps posted messages and input in two first-in, first-out queues beside one optional quit code,
// all in a single static object without a lock, so callers must stay on the UI thread.
struct Queue {
  std::deque<Msg> posted;
  std::deque<Msg> input;
  std::optional<int> quitCode;
};

Queue& queue() {
  static Queue q;
  return q;
}

std::optional<Msg> takeFront(std::deque<Msg>& from) {
  if (from.empty()) {
    return std::nullopt;
  }
  Msg m = from.front();
  from.pop_front();
  return m;
}

} // namespace

void pushPosted(const Msg& msg) { queue().posted.push_back(msg); }
void pushInput(const Msg& msg) { queue().input.push_back(msg); }
std::optional<Msg> takePosted() { return takeFront(queue().posted); }
std::optional<Msg> takeInput() { return takeFront(queue().input); }

// Taking the code clears it, so one request ends one loop.
std::optional<int> takeQuit() {
  const auto code = queue().quitCode;
  queue().quitCode.reset();
  return code;
}

void resetQueue() { queue() = Queue{}; }

} // namespace wm::detail

namespace wm {

// A second call before the loop takes the code replaces it.
void postQuitMessage(int exitCode) { detail::queue().quitCode = exitCode; }

} // namespace wm
