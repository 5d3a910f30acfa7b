/*
 * Finds the SDL module by the running program's path, loads it, looks up its maker and hands the
 * new backend to the caller as a unique_ptr.
 */
#include "platform/backend/sdl/sdl_module_loader.h"

#include "platform/backend/sdl/sdl_module.h"
#include "platform/backend/shared/failure.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace backend {
namespace {

// The module's place: fixed, relative to the program's own file (as
// installed, and in the build folder alike), never from the environment.
std::string modulePath() {
  char self[PATH_MAX];
  // readlink writes no terminating zero, so the length it returns bounds the string.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  std::string path(self, static_cast<std::size_t>(length));
  // Keeps the last slash: "/opt/app/run" becomes "/opt/app/".
  path.erase(path.rfind('/') + 1);
  return path + VORLEX_SDL_MODULE_FROM_PROGRAM;
}

} // namespace

std::unique_ptr<Backend> loadSdlBackend(const WindowOptions& options, std::string* failure) {
  // Runs on the first call only, and a failure is kept as well, so later calls do not try again.
  // The handle is never closed.
  static void* const module = [] {
    const std::string path = modulePath();
    return path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }();
  if (!module) {
    reportFailure(failure, "the sdl backend cannot be loaded: " + modulePath() + " is missing or unusable");
    return nullptr;
  }
  const auto make = reinterpret_cast<decltype(&vorlex_make_sdl_backend)>(dlsym(module, kSdlMakerName));
  if (!make) {
    reportFailure(failure, "the sdl backend cannot be loaded: " + modulePath() + " has no maker");
    return nullptr;
  }
  return std::unique_ptr<Backend>(make(&options, failure));
}

} // namespace backend
