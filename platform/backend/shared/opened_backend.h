#pragma once
// How every factory makes its backend: constructed, then opened; nothing when
// opening fails (the backend has reported why, as shared/failure.h says).

#include "platform/backend/backend.h"

#include <memory>
#include <utility>

namespace backend {

template <typename Made, typename... Arguments>
std::unique_ptr<Backend> openedBackend(Arguments&&... arguments) {
  auto made = std::make_unique<Made>(std::forward<Arguments>(arguments)...);
  if (!made->open()) return nullptr;
  return made;
}

} // namespace backend
