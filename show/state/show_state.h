#pragma once
// Where the show is: the scene counter, the paint guard and the wait counter.
// Every scene step reads and advances these.

#include "platform/gdi/gdi.h"

#include <cstdint>

// sceneNumber before the first frame, at the start of the process and again
// after a reset.
inline constexpr std::int32_t kSceneBeforeFirstFrame = -1;
// -1 before the first frame, 0 the opening, 1 to 48 the scenes of the script.
extern std::int32_t sceneNumber;
// 1 while a frame is being painted.
extern std::int32_t inPaint;
// Frames counted by the wait in progress.
extern std::int32_t waitCount;

// The 240x320 picture of the screen taken when the saver starts; none in about
// mode. The saver window fills it and the opening darkens it; it lives until
// the process ends.
extern gdi::Bitmap screenSnapshot;
