#pragma once
// Sliding a screen-sized window across a picture wider than the screen.

#include "platform/gdi/gdi.h"

#include <cstdint>

// Left edge of the window in picture pixels, and calls since it last moved.
extern std::int32_t panOffset;
extern std::int32_t panTickCount;

// One tick of the pan: draws the window, then moves it by `step` once the calls
// since the last move exceed tickDelay. start below end moves right, above end
// left, equal never. 1 on the tick whose move passes the limit, which releases
// currentPicture and advances sceneNumber. Zeros ask for the picture's own
// width (at most the surface's), height (at most the surface's, centred when
// lower) and end.
std::int32_t panPicture(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height, std::int32_t start, std::int32_t end,
                        std::int32_t tickDelay, std::int32_t step);
