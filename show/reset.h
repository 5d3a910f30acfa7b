#pragma once
// Puts every global of the show back to its value at process start: the title
// fade's and the show's state (scene, paint guard, wait, the screen snapshot,
// which is deleted). Each part is defined beside the globals it resets.

#include "show/state/reset.h"

void resetShow();

// The title fade's part.
void resetTitleFade();
