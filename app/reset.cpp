/*
 * The parts write separate globals, so their order is free.
 */
#include "app/reset.h"

void resetApplication() {
  resetRunStateGlobals();
  resetMainWindowGlobals();
  resetCanvasGlobals();
  resetAboutWindowGlobals();
  resetStaticObjects();
}
