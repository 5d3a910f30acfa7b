/*
 * Picks a scene by id to paint a blank raster in place, then gives it the shared finish of bloom,
 * vignette and grain; an id without a scene throws std::logic_error before any finishing.
 */
#include "tools/artgen/panoramas.h"

#include "tools/artgen/light.h"
#include "tools/artgen/scenes.h"

#include <stdexcept>
#include <string>

namespace artgen {

Raster drawPanorama(int id, int width, int height) {
  Raster c(width, height);
  switch (id) {
  case 270: drawHarbourAtNight(c); break;
  case 326: drawMountainDawn(c); break;
  case 327: drawCitySkyline(c); break;
  case 328: drawAuroraLake(c); break;
  default: throw std::logic_error("panorama " + std::to_string(id) + " has no drawing");
  }
  bloom(c, 0.7f, 5, 0.45f);
  vignette(c, 0.35f);
  grain(c, 0.03f, 2700U + static_cast<std::uint32_t>(id));
  return c;
}

} // namespace artgen
