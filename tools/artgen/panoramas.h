// The wide pictures, made for panning: detail all along their width.
#pragma once

#include "tools/artgen/raster.h"

namespace artgen {

void drawHarbourAtNight(Raster& c); // panorama_harbour.cpp
void drawMountainDawn(Raster& c);   // panorama_mountains.cpp
void drawCitySkyline(Raster& c);    // panorama_city.cpp
void drawAuroraLake(Raster& c);     // panorama_aurora.cpp

} // namespace artgen
