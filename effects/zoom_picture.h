#pragma once
// Stretching a shrinking (or growing) rectangle of a picture onto the top-left
// of the surface, one percent per move.

#include "platform/gdi/gdi.h"

#include <cstdint>

// The zoom percentage in progress (-1: none), and calls since it last moved.
extern std::int32_t zoomPercent;
extern std::int32_t zoomTickCount;

// One tick of the zoom: stretches the source rectangle for the current
// percentage onto (0, 0, width, height), then moves the percentage by 1 toward
// endPercent once the calls since the last move exceed tickDelay. 1 on the tick
// whose move passes endPercent, which releases currentPicture and advances
// sceneNumber.
std::int32_t zoomPicture(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t left,
                         std::int32_t width, std::int32_t height, std::int32_t startPercent,
                         std::int32_t endPercent, std::int32_t tickDelay);

// The rectangle of the picture shown at `percent`, for an output of
// width x height and m the smaller of the two percentages; empty when the
// arguments leave nothing to show.
gdi::Rect zoomSource(std::int32_t left, std::int32_t width, std::int32_t height, std::int32_t percent,
                     std::int32_t m);
