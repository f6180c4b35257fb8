/*
 * Box2D calls in here while the world steps, and the solid contacts queue up in records_ until
 * Physics::Impl::Dispatch walks them by index and clears them.
 */
#include "platform/physics/ContactRecorder.h"

namespace sky {

ContactRecorder::ContactRecorder() { records_.reserve(64); }

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Trigger zones are tracked by overlap, for every kind of body.
  if (fa->IsSensor() || fb->IsSensor()) return;
  CollisionRecord r;
  r.a = reinterpret_cast<BoxShape*>(fa->GetUserData().pointer);
  r.b = reinterpret_cast<BoxShape*>(fb->GetUserData().pointer);
  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  r.contactCount = contact->GetManifold()->pointCount;
  for (int i = 0; i < r.contactCount && i < 2; ++i) r.contacts[i] = {world.points[i].x, world.points[i].y};
  records_.push_back(r);
}

void ContactRecorder::Forget(const BoxShape* shape) {
  // Records are blanked, not erased, because a receiver may destroy a shape while Dispatch is
  // indexing this vector.
  for (CollisionRecord& r : records_)
    if (r.a == shape || r.b == shape) r.a = r.b = nullptr;
}

}  // namespace sky
