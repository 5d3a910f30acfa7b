/*
 * Draws one letterbox still: its number selects the scene that paints the blank raster, and a
 * finish common to the stills follows.
 */
#include "tools/artgen/letterbox_stills.h"

#include "tools/artgen/light.h"
#include "tools/artgen/scenes.h"

#include <stdexcept>
#include <string>

namespace artgen {

Raster drawLetterboxStill(int id, int width, int height) {
  Raster c(width, height);
  switch (id) {
  case 329: drawCliffAurora(c); break;
  case 330: drawLighthouseStorm(c); break;
  case 331: drawRainStreet(c); break;
  case 332: drawShipAndPlanet(c); break;
  case 333: drawFogBridge(c); break;
  case 334: drawMoonriseLake(c); break;
  case 335: drawDoorwayOfLight(c); break;
  case 336: drawLightningCity(c); break;
  case 337: drawDunesAtNight(c); break;
  case 338: drawViaductSunset(c); break;
  case 339: drawNeonRoad(c); break;
  case 359: drawEclipse(c); break;
  // An unknown number stops here, so a blank picture is never returned.
  default: throw std::logic_error("letterbox still " + std::to_string(id) + " has no drawing");
  }
  bloom(c, 0.7f, 4, 0.45f);
  vignette(c, 0.75f);
  // Comes last so that bloom does not smear the noise; adding the id gives each still its own
  // pattern.
  grain(c, 0.03f, 3290U + static_cast<std::uint32_t>(id));
  return c;
}

} // namespace artgen
