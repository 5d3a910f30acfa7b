// One drawing function per kind of picture. Each draws the whole picture at the
// given size; runs also get the frame's index in their run.
#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

Canvas drawTitleStill(int width, int height);
Canvas drawPortrait(int id, int width, int height);
Canvas drawIdent(int frame, int frameCount, int width, int height);
Canvas drawTitleSequence(int frame, int frameCount, int width, int height);
Canvas drawLightBurst(int frame, int frameCount, int width, int height);
Canvas drawChaseClip(int frame, int frameCount, int width, int height);
Canvas drawRunnerClip(int frame, int frameCount, int width, int height);
Canvas drawSparksClip(int frame, int frameCount, int width, int height);
Canvas drawLetterboxStill(int id, int width, int height);
Canvas drawPanorama(int id, int width, int height);
Canvas drawSmallStill(int width, int height);

} // namespace artgen
