// The letterbox stills, single dramatic moments, each drawn onto a blank canvas
// (the shared finish, bloom, vignette and grain, is added after).
#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

// Out in the open (stills_land.cpp).
void drawCliffAurora(Canvas& c);
void drawLighthouseStorm(Canvas& c);
void drawMoonriseLake(Canvas& c);
void drawDunesAtNight(Canvas& c);
void drawViaductSunset(Canvas& c);
void drawEclipse(Canvas& c);

// In and around the city, and beyond it (stills_city.cpp).
void drawRainStreet(Canvas& c);
void drawShipAndPlanet(Canvas& c);
void drawFogBridge(Canvas& c);
void drawDoorwayOfLight(Canvas& c);
void drawLightningCity(Canvas& c);
void drawNeonRoad(Canvas& c);

} // namespace artgen
