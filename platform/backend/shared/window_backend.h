#pragma once
// What the backends that show the device in a host window of X (the X11
// and SDL backends) share as backends: the options they are made with, the
// one line a failure to open reports, and what a desktop lets them do.

#include "platform/backend/backend.h"
#include "platform/backend/shared/failure.h"
#include "platform/backend/shared/window_options.h"

#include <string>

namespace backend {

class WindowBackend : public Backend {
public:
  // A failure is reported to `failure` when given (reportFailure).
  WindowBackend(const WindowOptions& options, std::string* failure) : options_(options), failure_(failure) {}
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool hasFeature(Feature feature) const override {
    return feature == Feature::modalBox || feature == Feature::realTime;
  }

protected:
  void report(const std::string& line) const { reportFailure(failure_, line); }

  const WindowOptions options_;

private:
  std::string* failure_ = nullptr;
};

} // namespace backend
