/*
 * Turns one catalogue entry into its picture by handing the entry's size, and its id or frame
 * position where needed, to the drawing for its kind. Ident, chase, runner and sparks clips are
 * then dimmed according to their place in the clip. Title sequences and light bursts also get a
 * frame number but are returned undimmed.
 */
#include "tools/artgen/picture.h"

#include "tools/artgen/clip_light.h"
#include "tools/artgen/scenes.h"

namespace artgen {
namespace {

// A clip's drawing in its own light: dark at either end of the clip.
Raster breathing(Raster drawing, const CatalogueEntry& e) {
  dimTo(drawing, clipLight(e.frame, e.frameCount));
  return drawing;
}

} // namespace

Raster drawPicture(const CatalogueEntry& e) {
  switch (e.kind) {
  case Kind::TitleStill: return drawTitleStill(e.width, e.height);
  case Kind::Portrait: return drawPortrait(e.id, e.width, e.height);
  case Kind::Ident: return breathing(drawIdent(e.frame, e.frameCount, e.width, e.height), e);
  case Kind::TitleSequence: return drawTitleSequence(e.frame, e.frameCount, e.width, e.height);
  case Kind::LightBurst: return drawLightBurst(e.frame, e.frameCount, e.width, e.height);
  case Kind::ChaseClip: return breathing(drawChaseClip(e.frame, e.frameCount, e.width, e.height), e);
  case Kind::RunnerClip: return breathing(drawRunnerClip(e.frame, e.frameCount, e.width, e.height), e);
  case Kind::SparksClip: return breathing(drawSparksClip(e.frame, e.frameCount, e.width, e.height), e);
  case Kind::LetterboxStill: return drawLetterboxStill(e.id, e.width, e.height);
  case Kind::Panorama: return drawPanorama(e.id, e.width, e.height);
  case Kind::SmallStill: return drawSmallStill(e.width, e.height);
  }
  // Reached only when the kind matches no case; the result is a raster of the right size holding
  // just the default fill.
  return Raster(e.width, e.height);
}

} // namespace artgen
