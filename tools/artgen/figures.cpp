#include "tools/artgen/figures.h"

#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

// Point `length` away from `from` at `angle` from straight down, toward `facing`.
Vec2 limb(Vec2 from, float length, float angle, float facing) {
  return {from.x + facing * length * fm::sin(angle), from.y + length * fm::cos(angle)};
}

} // namespace

Figure figure(Vec2 hip, float height, float facing, const Pose& p) {
  const float h = height;
  Figure f;
  // Torso up from the hip, leaning forward.
  const Vec2 neck{hip.x + facing * 0.32f * h * fm::sin(p.lean), hip.y - 0.32f * h * fm::cos(p.lean)};
  const Vec2 head{neck.x + facing * 0.075f * h * fm::sin(p.lean + p.headTilt),
                  neck.y - 0.075f * h * fm::cos(p.lean + p.headTilt)};
  f.head = head;
  Path& path = f.path;
  addCapsule(path, hip, lerp(hip, neck, 0.72f), 0.062f * h, 0.085f * h); // waist to chest
  addCapsule(path, lerp(hip, neck, 0.6f), neck, 0.08f * h, 0.03f * h);   // shoulders and neck
  path.addEllipse(head.x, head.y, 0.056f * h, 0.064f * h);

  const Vec2 shoulder = lerp(hip, neck, 0.9f);
  // Legs: the back leg first, so the front one reads on top (all one colour anyway).
  const float thigh = 0.245f * h;
  const float shin = 0.255f * h;
  for (int side = 0; side < 2; ++side) {
    const float ta = side == 0 ? p.thighBack : p.thighFront;
    const float sa = side == 0 ? p.shinBack : p.shinFront;
    const Vec2 knee = limb(hip, thigh, ta, facing);
    const Vec2 ankle = limb(knee, shin, sa, facing);
    addCapsule(path, hip, knee, 0.05f * h, 0.034f * h);
    addCapsule(path, knee, ankle, 0.033f * h, 0.02f * h);
    const Vec2 toe = limb(ankle, 0.07f * h, sa + 1.45f, facing);
    addCapsule(path, ankle, toe, 0.022f * h, 0.014f * h);
  }
  const float upper = 0.16f * h;
  const float fore = 0.15f * h;
  for (int side = 0; side < 2; ++side) {
    const float ua = side == 0 ? p.upperArmBack : p.upperArmFront;
    const float fa = side == 0 ? p.forearmBack : p.forearmFront;
    const Vec2 elbow = limb(shoulder, upper, ua, facing);
    const Vec2 hand = limb(elbow, fore, fa, facing);
    addCapsule(path, shoulder, elbow, 0.03f * h, 0.024f * h);
    addCapsule(path, elbow, hand, 0.023f * h, 0.02f * h);
    path.addEllipse(hand.x, hand.y, 0.022f * h, 0.022f * h);
    if (side == 1) f.handFront = hand;
  }
  if (p.coat > 0.0f) {
    // A long coat: from the shoulders, flaring behind to below the knees.
    const float back = -facing;
    const float flare = 0.12f + 0.1f * p.coat;
    path.addPolygon({{shoulder.x + back * 0.085f * h, shoulder.y},
                     {shoulder.x + facing * 0.07f * h, shoulder.y},
                     {hip.x + facing * 0.08f * h, hip.y},
                     {hip.x + facing * 0.1f * h, hip.y + 0.3f * h},
                     {hip.x + back * flare * h, hip.y + 0.32f * h},
                     {hip.x + back * 0.1f * h, hip.y}});
  }
  return f;
}

Pose standingPose() {
  Pose p;
  p.thighFront = 0.06f;
  p.shinFront = 0.02f;
  p.thighBack = -0.06f;
  p.shinBack = -0.04f;
  p.upperArmFront = 0.12f;
  p.forearmFront = 0.2f;
  p.upperArmBack = -0.1f;
  p.forearmBack = -0.05f;
  return p;
}

Pose runningPose(float phase) {
  const float a = phase * fm::kTau;
  Pose p;
  p.lean = 0.28f;
  p.headTilt = -0.15f;
  const float swing = fm::sin(a);
  p.thighFront = 0.15f + 0.85f * swing;
  p.thighBack = 0.15f - 0.85f * swing;
  // The knee folds most while its leg swings forward through the air.
  const float foldFront = 0.25f + 1.3f * fm::max(0.0f, fm::cos(a));
  const float foldBack = 0.25f + 1.3f * fm::max(0.0f, -fm::cos(a));
  p.shinFront = p.thighFront - foldFront;
  p.shinBack = p.thighBack - foldBack;
  p.upperArmFront = -0.9f * swing;
  p.upperArmBack = 0.9f * swing;
  p.forearmFront = p.upperArmFront + 1.5f;
  p.forearmBack = p.upperArmBack + 1.5f;
  return p;
}

Pose fightingPose(float lunge) {
  Pose p;
  p.lean = 0.1f + 0.3f * lunge;
  p.thighFront = 0.45f + 0.4f * lunge;
  p.shinFront = 0.0f - 0.1f * lunge;
  p.thighBack = -0.4f - 0.25f * lunge;
  p.shinBack = -0.3f - 0.3f * lunge;
  // Both hands on the hilt: raised above the head, then brought forward and down.
  p.upperArmFront = fm::mix(2.6f, 1.7f, lunge);
  p.forearmFront = fm::mix(2.9f, 1.9f, lunge);
  p.upperArmBack = fm::mix(2.3f, 1.4f, lunge);
  p.forearmBack = fm::mix(3.0f, 2.0f, lunge);
  return p;
}

} // namespace artgen
