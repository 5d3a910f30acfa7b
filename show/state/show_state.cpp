/*
 * Defines the show's shared state and its reset, which empties screenSnapshot after deleting it so
 * a second reset deletes nothing.
 */
#include "show/state/show_state.h"

#include "show/state/reset.h"

std::int32_t sceneNumber = kSceneBeforeFirstFrame;
std::int32_t inPaint = 0;
std::int32_t waitCount = 0;
gdi::Bitmap screenSnapshot;

void resetShowState() {
  sceneNumber = kSceneBeforeFirstFrame;
  inPaint = 0;
  waitCount = 0;
  if (screenSnapshot) gdi::deleteObject(screenSnapshot);
  screenSnapshot = {};
}
