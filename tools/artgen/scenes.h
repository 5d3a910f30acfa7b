// One drawing function per kind of picture. Each draws the whole picture at the
// given size; runs also get the frame's index in their run.
#pragma once

#include "tools/artgen/raster.h"

namespace artgen {

Raster drawTitleStill(int width, int height);
Raster drawPortrait(int id, int width, int height);
Raster drawIdent(int frame, int frameCount, int width, int height);
Raster drawTitleSequence(int frame, int frameCount, int width, int height);
Raster drawLightBurst(int frame, int frameCount, int width, int height);
Raster drawChaseClip(int frame, int frameCount, int width, int height);
Raster drawRunnerClip(int frame, int frameCount, int width, int height);
Raster drawSparksClip(int frame, int frameCount, int width, int height);
Raster drawLetterboxStill(int id, int width, int height);
Raster drawPanorama(int id, int width, int height);
Raster drawSmallStill(int width, int height);

} // namespace artgen
