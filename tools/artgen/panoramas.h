// The wide pictures, made for panning: detail all along their width.
#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

void drawHarbourAtNight(Canvas& c); // panorama_harbour.cpp
void drawMountainDawn(Canvas& c);   // panorama_mountains.cpp
void drawCitySkyline(Canvas& c);    // panorama_city.cpp
void drawAuroraLake(Canvas& c);     // panorama_aurora.cpp

} // namespace artgen
