/*
 * Runs both reset parts; neither reads what the other clears.
 */
#include "show/reset.h"

void resetShow() {
  resetTitleFade();
  resetShowState();
}
