#include "platform/physics/RayCaster.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsImpl.h"

namespace sky {
namespace {

BoxShape* ShapeOf(b2Fixture* fixture) { return reinterpret_cast<BoxShape*>(fixture->GetUserData().pointer); }

// Shapes that contain the start of the ray.
struct StartShapes final : b2QueryCallback {
  b2Vec2 origin;
  std::vector<RayHit>* out = nullptr;

  bool ReportFixture(b2Fixture* fixture) override {
    BoxShape* shape = ShapeOf(fixture);
    if (Physics::Impl::TakesPart(*shape) && fixture->TestPoint(origin))
      out->push_back({{origin.x, origin.y}, {}, 0, shape});
    return true;
  }
};

// Every shape the segment enters; returning 1 keeps the whole segment.
struct SegmentHits final : b2RayCastCallback {
  b2Vec2 origin;
  float length = 0;
  std::vector<RayHit>* out = nullptr;

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    BoxShape* shape = ShapeOf(fixture);
    // -1 skips the fixture: disabled, or already reported as a start shape.
    if (!Physics::Impl::TakesPart(*shape) || fixture->TestPoint(origin)) return -1;
    out->push_back({{point.x, point.y}, {normal.x, normal.y}, fraction * length, shape});
    return 1;
  }
};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

int RayCaster::CastAll(const b2World& world, Vec2 origin, Vec2 direction, float length, std::vector<RayHit>& out) {
  out.clear();
  Vec2 dir = direction.Normalized();
  if (!Finite(origin) || !Finite(dir) || dir == Vec2{} || !(length > 0) || !std::isfinite(length)) return 0;
  b2Vec2 p1(origin.x, origin.y);
  b2Vec2 p2 = p1 + length * b2Vec2(dir.x, dir.y);
  if (!p2.IsValid() || !((p2 - p1).LengthSquared() > 0)) return 0;

  StartShapes start;
  start.origin = p1;
  start.out = &out;
  b2AABB at;
  at.lowerBound = at.upperBound = p1;
  world.QueryAABB(&start, at);

  SegmentHits hits;
  hits.origin = p1;
  hits.length = length;
  hits.out = &out;
  world.RayCast(&hits, p1, p2);

  // Ties go by creation order, so two runs list them alike.
  std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.shape->native()->id < b.shape->native()->id;
  });
  return static_cast<int>(out.size());
}

}  // namespace sky
