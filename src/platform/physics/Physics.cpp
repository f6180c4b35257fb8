#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/RayCaster.h"

namespace sky {
namespace {

// Who hears about a shape: its own object, and the object of its body when
// that is another one (a body made of shapes on child objects hears them all).
GameObject* Receiver(const BoxShape& shape, int which) {
  if (which == 0) return &shape.gameObject();
  const BoxShape::Native* n = shape.native();
  if (n && n->body && &n->body->gameObject() != &shape.gameObject()) return &n->body->gameObject();
  return nullptr;
}

}  // namespace

GameObject& RayHit::object() const { return shape->gameObject(); }

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Physics::~Physics() = default;

void Physics::Step(float dt) { impl_->Step(dt); }

void Physics::DispatchNotifications() { impl_->Dispatch(); }

int Physics::RayCastAll(Vec2 origin, Vec2 direction, float length, std::vector<RayHit>& out) {
  impl_->Sync();  // shapes moved, shown or hidden since the step count now
  return RayCaster::CastAll(impl_->world, origin, direction, length, out);
}

Vec2 Physics::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

template <typename Receive>
void Physics::Impl::Broadcast(GameObject& object, const char* callback, Receive&& receive) {
  const auto& list = object.components();
  // Components added by a receiver hear from the next notification on.
  std::size_t count = list.size();
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    Component& c = *list[i];
    if (!c.isActiveAndEnabled()) continue;
    engine.Guard(c, callback, [&] { receive(c); });
  }
}

void Physics::Impl::Dispatch() {
  // Receivers may disable shapes, hide objects or destroy them: every
  // delivery re-reads its record and checks both shapes again.
  std::vector<CollisionRecord>& collisions = contacts.records();
  for (std::size_t i = 0; i < collisions.size(); ++i) {
    for (int side = 0; side < 2; ++side) {
      for (int which = 0; which < 2; ++which) {
        const CollisionRecord& r = collisions[i];
        if (!r.a || !r.b || !TakesPart(*r.a) || !TakesPart(*r.b)) break;
        BoxShape& own = side == 0 ? *r.a : *r.b;
        BoxShape& other = side == 0 ? *r.b : *r.a;
        GameObject* receiver = Receiver(own, which);
        if (!receiver) continue;
        Collision collision;
        collision.other = &other.gameObject();
        collision.otherShape = &other;
        collision.ownShape = &own;
        collision.contactCount = r.contactCount;
        collision.contacts[0] = r.contacts[0];
        collision.contacts[1] = r.contacts[1];
        Broadcast(*receiver, "OnCollisionStart", [&](Component& c) { c.OnCollisionStart(collision); });
      }
    }
  }
  collisions.clear();

  std::vector<TriggerRecord>& entries = triggers.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (int side = 0; side < 2; ++side) {
      for (int which = 0; which < 2; ++which) {
        const TriggerRecord& r = entries[i];
        if (!r.trigger || !r.other || !TakesPart(*r.trigger) || !TakesPart(*r.other)) break;
        BoxShape& own = side == 0 ? *r.trigger : *r.other;
        BoxShape& other = side == 0 ? *r.other : *r.trigger;
        GameObject* receiver = Receiver(own, which);
        if (!receiver) continue;
        Broadcast(*receiver, "OnTriggerEntered", [&](Component& c) { c.OnTriggerEntered(other); });
      }
    }
  }
  entries.clear();
}

}  // namespace sky
