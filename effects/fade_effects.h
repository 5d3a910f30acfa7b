#pragma once
// The timed fades: the screen snapshot darkening to black, and a picture
// fading in from black or out to black. Each call draws one step into the
// target; the call that completes a fade advances sceneNumber and resets the
// fade's level.

#include "platform/gdi/gdi.h"

#include <cstdint>

// The saver window's picture of the screen (defined with the show's state).
extern gdi::Bitmap screenSnapshot;

// Levels of the fades in progress: the snapshot's starts at 250 and is never
// reset; the fade-in's idles at 0, the fade-out's at 255.
extern std::int32_t snapshotFadeLevel;
extern std::int32_t fadeInLevel;
extern std::int32_t fadeOutLevel;

// Without a snapshot, or in another scene, only blackens the target.
void fadeSnapshotOut(gdi::Dc target, std::int32_t scene, std::int32_t step);

// 1 on the call that completes the fade (and releases currentPicture), else 0.
std::int32_t fadePictureIn(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t step,
                           std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
std::int32_t fadePictureOut(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t step,
                            std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// Where a pw x ph picture goes on the 240x320 surface: along each axis, a
// position and size both 0 centre the picture at its own size; otherwise the
// position stays and a size of 0 becomes the picture's.
gdi::Rect placePicture(std::int32_t pw, std::int32_t ph, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height);
