#include "app/static_objects.h"

#include "app/reset.h"

#include <type_traits>

// The objects with static lifetime, in their order: the fade engine's record
// (defined with the fade engine), then the canvas, about and main windows.
//
// The window objects are constant-initialised: their constructor is constexpr
// and their destructor trivial, so they exist, empty, before any dynamic
// initialiser of the program runs (the fade engine's included) and before the
// entry function, and nothing runs for them at exit. That makes their place
// relative to the fade engine's record one that no code can observe, across
// translation units as well.
static_assert(std::is_trivially_destructible_v<cWindow>);

constinit cWindow canvasWindow{kCanvasWindowTag};
constinit cWindow aboutWindow{kAboutWindowTag};
constinit cWindow mainWindow{kMainWindowTag};

void resetStaticObjects() {
  canvasWindow = cWindow{kCanvasWindowTag};
  aboutWindow = cWindow{kAboutWindowTag};
  mainWindow = cWindow{kMainWindowTag};
}
