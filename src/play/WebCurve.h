#pragma once
// The shape of the web: a quadratic Bézier curve from the character's hand to
// the link point, bent sideways in proportion to how far below and behind the
// link point the character hangs. Pure arithmetic, no state.

#include "platform/core/Math.h"

namespace sky::WebCurve {

// Points of the drawn web.
inline constexpr int kPoints = 20;

// Sideways bend: (hit.x - c.x) * (hit.y - c.y) / maxlong; positive while the
// character is below and behind the link point, so the web bulges forward.
constexpr float Bend(Vec3 character, Vec3 hitPoint, float maxlong) {
  return (hitPoint.x - character.x) * (hitPoint.y - character.y) / maxlong;
}

// The fully bent middle control point: the midpoint of the character and the
// link point, shifted by `bend` along x.
constexpr Vec3 BentMiddle(Vec3 character, Vec3 hitPoint, float bend) {
  return (character + hitPoint) * 0.5f + Vec3(bend, 0, 0);
}

// The curve parameter of sample i of `count`: 0 for the first, 1 for the last.
constexpr float SampleParameter(int i, int count = kPoints) {
  return static_cast<float>(i) / static_cast<float>(count - 1);
}

// The point of the quadratic Bézier curve p0, p1, p2 at t.
constexpr Vec3 Point(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  float u = 1 - t;
  return u * u * p0 + 2 * t * u * p1 + t * t * p2;
}

// Where a full-length shot from `character` along (1, 1) ends: Maxlong / sqrt(2)
// along each axis, at z = 0.
Vec3 FullShotEnd(Vec3 character, float maxlong);

}  // namespace sky::WebCurve
