/*
 * Animates one title at a time from four shared counters. A call for the current scene steps the
 * level and phase, then draws the text at the new level. Calls for other scenes return before
 * touching the counters, which lets several titles share them.
 */
#include "show/title_fade.h"

#include "common/system_facts.h"
#include "platform/base/types.h"
#include "platform/comdll/comdll.h"
#include "show/reset.h"
#include "show/state/show_state.h"
#include "show/title_layout.h"

std::int32_t titlePhase = 0;
std::int32_t titleLevel = 0;
std::int32_t titleHoldCount = 0;
std::int32_t titleEndCount = 0;

void resetTitleFade() {
  titlePhase = 0;
  titleLevel = 0;
  titleHoldCount = 0;
  titleEndCount = 0;
}

namespace {

// Steps the level and the phase; the result of the frame.
std::int32_t stepTitle(std::int32_t rise, std::int32_t fall, std::int32_t hold, std::int32_t end) {
  const std::int32_t phase = titlePhase;
  if (phase == 0) {
    titleLevel += rise;
  } else {
    titleLevel -= fall;
  }
  // With rise 15 and hold 20 the level reaches 255 on frame 17, and frame 37, the 21st at full
  // level, returns 1.
  if (titleLevel > 250 && phase == 0) {
    titleLevel = 255;
    titleHoldCount += 1;
    if (titleHoldCount > hold) {
      titleHoldCount = 0;
      titlePhase = 1;
      return 1;
    }
  } else if (titleLevel < 3 && phase == 1) {
    // With a fall of 10 the level goes from 255 down to 5, then to -5, which becomes 0 before
    // drawing.
    titleLevel = 0;
    titleEndCount += 1;
    if (titleEndCount > end) {
      titleEndCount = 0;
      titlePhase = 0;
      return 2;
    }
  }
  return 0;
}

} // namespace

std::int32_t fadeTitleText(gdi::Dc target, std::int32_t scene, const char16_t* text, std::int32_t rise,
                           std::int32_t fall, std::int32_t hold, std::int32_t end) {
  if (scene == 0 || scene != sceneNumber) return 0;
  AIDrawText renderer(target);
  const std::int32_t result = stepTitle(rise, fall, hold, end);
  const std::int32_t top = setUpTitle(renderer, titleLevel, base::length(text));
  renderer.DrawString(text, 0, top, kSurfaceWidth, kSurfaceHeight);
  return result;
}
