#include "show/state/show_state.h"

#include "show/state/reset.h"

std::int32_t sceneNumber = -1;
std::int32_t inPaint = 0;
std::int32_t waitCount = 0;
gdi::Bitmap screenSnapshot;

void resetShowState() {
  sceneNumber = -1;
  inPaint = 0;
  waitCount = 0;
  if (screenSnapshot) gdi::deleteObject(screenSnapshot);
  screenSnapshot = {};
}
