// The letterbox stills, single dramatic moments, each drawn onto a blank raster
// (the shared finish, bloom, vignette and grain, is added after).
#pragma once

#include "tools/artgen/raster.h"

namespace artgen {

// Out in the open (stills_land.cpp).
void drawCliffAurora(Raster& c);
void drawLighthouseStorm(Raster& c);
void drawMoonriseLake(Raster& c);
void drawDunesAtNight(Raster& c);
void drawViaductSunset(Raster& c);
void drawEclipse(Raster& c);

// In and around the city, and beyond it (stills_city.cpp).
void drawRainStreet(Raster& c);
void drawShipAndPlanet(Raster& c);
void drawFogBridge(Raster& c);
void drawDoorwayOfLight(Raster& c);
void drawLightningCity(Raster& c);
void drawNeonRoad(Raster& c);

} // namespace artgen
