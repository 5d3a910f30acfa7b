#include "tools/artgen/picture.h"

#include "tools/artgen/scenes.h"

namespace artgen {

Canvas drawPicture(const CatalogueEntry& e) {
  switch (e.kind) {
  case Kind::TitleStill: return drawTitleStill(e.width, e.height);
  case Kind::Portrait: return drawPortrait(e.id, e.width, e.height);
  case Kind::Ident: return drawIdent(e.frame, e.frameCount, e.width, e.height);
  case Kind::TitleSequence: return drawTitleSequence(e.frame, e.frameCount, e.width, e.height);
  case Kind::LightBurst: return drawLightBurst(e.frame, e.frameCount, e.width, e.height);
  case Kind::ChaseClip: return drawChaseClip(e.frame, e.frameCount, e.width, e.height);
  case Kind::RunnerClip: return drawRunnerClip(e.frame, e.frameCount, e.width, e.height);
  case Kind::SparksClip: return drawSparksClip(e.frame, e.frameCount, e.width, e.height);
  case Kind::LetterboxStill: return drawLetterboxStill(e.id, e.width, e.height);
  case Kind::Panorama: return drawPanorama(e.id, e.width, e.height);
  case Kind::SmallStill: return drawSmallStill(e.width, e.height);
  }
  return Canvas(e.width, e.height);
}

} // namespace artgen
