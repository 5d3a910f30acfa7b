#pragma once
// A title that rises from black to white, holds, falls back to black and rests
// there, one frame per call, drawn through the text renderer.

#include "platform/gdi/gdi.h"

#include <cstdint>

// 0 while rising and holding, 1 while falling and resting.
extern std::int32_t titlePhase;
// The grey level the text is drawn in, 0 to 255.
extern std::int32_t titleLevel;
// Frames counted at full brightness, and at 0 after the fall.
extern std::int32_t titleHoldCount;
extern std::int32_t titleEndCount;

// Draws one frame of `text` into `target` when `scene` is the current scene
// (and not 0). 1 on the frame on which the hold ends and the fall begins, 2 on
// the frame on which the title is over (the state is then back at its start),
// else 0. Does not advance sceneNumber.
std::int32_t fadeTitleText(gdi::Dc target, std::int32_t scene, const char16_t* text, std::int32_t rise,
                           std::int32_t fall, std::int32_t hold, std::int32_t end);
