// Stand-in until the Box2D layer lands: no bodies move, rays hit nothing.
#include "platform/core/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"

namespace sky {

struct Physics::Impl {};
Physics::Physics(Engine&) : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
void Physics::Step(float) {}
void Physics::DispatchNotifications() {}
int Physics::RayCastAll(Vec2, Vec2, float, std::vector<RayHit>& out) {
  out.clear();
  return 0;
}
Vec2 Physics::gravity() const { return {0, -9.81f}; }
GameObject& RayHit::object() const { return shape->gameObject(); }

}  // namespace sky
