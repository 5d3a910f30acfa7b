// Every picture the show carries: its id and exact pixel size, from the show's
// picture catalogue, and what the artwork adds: what kind of picture it is, its
// place in its frame run, and the size its JPEG file aims at.
#pragma once

#include <vector>

namespace artgen {

enum class Kind {
  TitleStill,     // the full-screen title picture
  Portrait,       // full-screen portraits
  Ident,          // the opening ident, an emblem over a busy backdrop
  TitleSequence,  // a burst of light, title lettering, the lettering breaking apart, a closing card fading away
  LightBurst,     // a point of light that grows until it fills the screen, then goes dark
  ChaseClip,      // a vehicle racing past a night skyline
  RunnerClip,     // a figure running over rooftops under a huge moon
  SparksClip,     // two blades clashing in a shower of sparks
  LetterboxStill, // single dramatic moments
  Panorama,       // wide scenes made for panning
  SmallStill,     // a small picture the show never loads
};

struct CatalogueEntry {
  int id;
  int width;
  int height;
  Kind kind;
  int frame;       // index within its frame run, 0 for a single picture
  int frameCount;  // number of pictures in its run, 1 for a single picture
  int targetBytes; // the encoder picks the best quality that stays within this
};

// In id order: 147 entries.
const std::vector<CatalogueEntry>& catalogue();

} // namespace artgen
