#pragma once
// The Box2D side of the physics layer: the world, the native halves of
// bodies and shapes, and what the last steps recorded. Only the physics
// sources include this header.
//
// The components are the truth. Before each step (and each ray cast) Sync
// brings Box2D in line with them: which body a shape hangs on, enabled
// states, fields changed by code, objects moved by code, shape geometry and
// mass. After the step, bodies that move write their pose back to their
// objects.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerTracker.h"

namespace sky {

class GameObject;
class Transform;

struct Body::Native {
  Physics::Impl* impl = nullptr;
  Body* component = nullptr;
  b2Body* body = nullptr;
  // The field values last handed to Box2D, to notice changes made by code.
  BodyType type = BodyType::Dynamic;
  float mass = 1, massValue = 1, linearDrag = 0, angularDrag = 0, gravityScale = 1;
  bool freezeX = false, freezeY = false, freezeRotation = false;
  bool applied = false;  // the fields above were handed over once
  bool massDirty = true;
  // The pose last set from the object or written back to it.
  unsigned transformCount = 0;
  b2Vec2 pose{0, 0};
  float angle = 0;
  // Where a frozen axis holds the body during a step.
  b2Vec2 frozenAt{0, 0};
};

struct BoxShape::Native {
  Physics::Impl* impl = nullptr;
  BoxShape* component = nullptr;
  std::uint32_t id = 0;       // creation order: a stable order for pairs and ties
  Body* body = nullptr;       // the nearest body on the object or above it
  b2Body* ownBody = nullptr;  // the static body of a shape with no body above
  b2Fixture* fixture = nullptr;
  bool placed = false;        // geometry computed at least once
  unsigned transformCount = 0;
  // The fields and geometry the fixture was built from (geometry in the
  // frame of the body it hangs on).
  Vec2 size, offset;
  bool isTrigger = false;
  bool badGeometry = false;  // logged once until the box is sane again
  b2Vec2 halfSize{0, 0}, center{0, 0};
  float angle = 0;
  // Counts fixture rebuilds, so the trigger tracker notices a new fixture
  // even where Box2D's allocator hands out the old address.
  unsigned fixtureGeneration = 0;
  // What the trigger tracker saw of this shape after the last step.
  struct Seen {
    unsigned fixtureGeneration = ~0u;
    b2Vec2 position{0, 0};
    b2Rot rotation{0};
    bool takesPart = false;
  } seen;
  bool changedThisStep = true;

  // The Box2D body the fixture belongs on.
  b2Body* host() const;
};

struct Physics::Impl {
  explicit Impl(Engine& engine);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The native half, made on first use.
  Body::Native& Attach(Body& body);
  BoxShape::Native& Attach(BoxShape& shape);
  // Called from the components' destructors.
  void Remove(Body& body);
  void Remove(BoxShape& shape);

  // Brings Box2D in line with every body and shape component.
  void Sync();
  // Just what a call on one body needs (an impulse must see its mass).
  void SyncOne(Body::Native& body);
  void Step(float dt);
  void Dispatch();

  // A shape takes part when it and its body are enabled on active objects
  // that are not being destroyed; checked again before every delivery.
  static bool TakesPart(const BoxShape& shape);
  // The nearest body on the object or its parents, or null.
  static Body* NearestBody(const Transform& transform);
  // The product of the scales from the object up to the root.
  static Vec2 ChainScale(const Transform& transform);

  Engine& engine;
  b2World world;
  ContactRecorder contacts;
  TriggerTracker triggers;
  std::vector<Body::Native*> bodies;
  std::vector<BoxShape::Native*> shapes;

 private:
  void SyncBodyFields(Body::Native& b);
  void SyncBodyPose(Body::Native& b);
  void SyncAttachment(BoxShape::Native& s);
  void SyncShape(BoxShape::Native& s);
  void RebuildFixture(BoxShape::Native& s);
  void DestroyFixture(BoxShape::Native& s);
  void ApplyMass(Body::Native& b);
  // Box2D lets resting bodies sleep. It wakes them when a touching contact
  // goes (a shape, body or object removed or hidden), but not when something
  // is moved, shown or grown into them, or moved from under them: that is ours.
  // The body itself and every body in contact with it.
  static void WakeTouching(b2Body& body);
  // Bodies near a solid fixture (after it appeared or moved there).
  void WakeAround(b2Fixture& fixture);
  void WakeAround(b2Body& body);
  void HoldFrozenAxes();
  void WriteBack();
  // Calls `receive` on every enabled component of the object.
  template <typename Receive>
  void Broadcast(GameObject& object, const char* callback, Receive&& receive);

  // A body was added or removed: every shape looks for its body again.
  bool structureDirty_ = true;
  std::uint32_t nextShapeId_ = 1;
};

}  // namespace sky
