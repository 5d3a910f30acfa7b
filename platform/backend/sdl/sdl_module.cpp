// The SDL backend as a module of its own, loaded only by a run that names
// it: SDL and the many libraries it brings are mapped into no other run.

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_module.h"

extern "C" [[gnu::visibility("default")]] backend::Backend* vorlex_make_sdl_backend(
    const backend::WindowOptions* options, std::string* failure) {
  return backend::makeSdlBackend(*options, failure).release();
}
