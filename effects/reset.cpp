/*
 * Gathers the separate effect resets into one call.
 */
#include "effects/reset.h"

void resetEffects() {
  resetFader();
  resetFadeLevels();
  resetFrameRun();
  resetPan();
  resetZoom();
}
