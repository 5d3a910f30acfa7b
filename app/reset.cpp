#include "app/reset.h"

void resetApplication() {
  resetEntryGlobals();
  resetMainWindowGlobals();
  resetCanvasGlobals();
  resetAboutWindowGlobals();
  resetStaticObjects();
}
