#pragma once
// One frame of the show per repaint of the canvas.

#include "platform/gdi/gdi.h"
#include "platform/wm/wm.h"
#include "show/scene_script.h"

#include <cstdint>

// The canvas's WM_PAINT handler: composes one frame off screen and copies it to
// the canvas, unless a wait ended painting early. Uses only the window; returns 0.
wm::LResult paintFrame(wm::Hwnd canvas, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);

// The show's part of a frame, drawing into `composition`: the opening stage
// (which turns the first frame's -1 into 0), then both script stages, each
// reading sceneNumber afresh. endPainting when a wait ended painting.
StageResult runFrameStages(gdi::Dc composition);

// The frame-counting wait: 0 on `limit` calls in a row, 1 on the call after
// them (which resets waitCount).
std::int32_t waitTicks(std::int32_t limit);
