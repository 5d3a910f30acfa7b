// Human silhouettes made of tapered limbs: standing, running, fighting.
#pragma once

#include "tools/artgen/geometry.h"

namespace artgen {

// A joint chain's angles in radians, 0 straight down, positive swinging forward.
struct Pose {
  float lean = 0.0f; // torso, positive leaning forward
  float headTilt = 0.0f;
  float thighFront = 0.0f, shinFront = 0.0f;
  float thighBack = 0.0f, shinBack = 0.0f;
  float upperArmFront = 0.0f, forearmFront = 0.0f;
  float upperArmBack = 0.0f, forearmBack = 0.0f;
  float coat = 0.0f; // 0 none; 1 a long coat to the knees
};

struct Figure {
  Path path;
  Vec2 handFront; // where a held blade starts
  Vec2 head;
};

// `hip` is the pelvis position, `height` the standing height, `facing` +1 right, -1 left.
Figure figure(Vec2 hip, float height, float facing, const Pose& pose);

Pose standingPose();
// `phase` in [0, 1) runs through one stride.
Pose runningPose(float phase);
// `lunge` from 0 (guard) to 1 (full strike).
Pose fightingPose(float lunge);

} // namespace artgen
