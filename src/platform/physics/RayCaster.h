#pragma once
// Ray casts over the Box2D world. Box2D reports the shapes a segment enters
// in no order and never the shape the segment starts in; this collects every
// hit, adds the start shapes at distance 0 with a point test, and sorts.

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace sky {

class RayCaster {
 public:
  // See Physics::RayCastAll. A ray too short to leave its start (Box2D
  // asserts on those) meets nothing.
  static int CastAll(const b2World& world, Vec2 origin, Vec2 direction, float length, std::vector<RayHit>& out);
};

}  // namespace sky
