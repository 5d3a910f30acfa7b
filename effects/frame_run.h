#pragma once
// Runs of consecutively numbered "JPG" resources played as an animation, one
// decoded frame at a time in currentPicture.

#include "platform/gdi/gdi.h"

#include <cstdint>

// Ticks spent on the current frame, and the current frame's place in the run.
extern std::int32_t frameTickCount;
extern std::int32_t frameIndex;

// One tick of the run: each frame is drawn on ticksPerFrame + 1 ticks (-1: a
// new frame every tick, the first never shown). 1 on the tick after the last
// frame, which draws nothing, releases the frame and advances sceneNumber.
std::int32_t playFrameRun(gdi::Dc target, std::int32_t scene, std::int32_t firstId, std::int32_t frameCount,
                          std::int32_t ticksPerFrame, std::int32_t x, std::int32_t y);

// Draws a frame at its own size at (x, y), blackening the surface first when
// the frame does not cover it. Nothing for no picture.
void drawFrame(gdi::Bitmap picture, gdi::Dc target, std::int32_t x, std::int32_t y);
