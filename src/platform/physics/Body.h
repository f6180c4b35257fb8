#pragma once
// A physics body on an object. Box shapes on the object or its children
// attach to the nearest body above them; shapes with no body above them get
// a static body of their own that follows their object.
//
// Fields may be changed by code at any time; the physics picks them up
// before the next step. A body follows its object when code moves it; bodies
// that move (dynamic, kinematic) write their pose back after every step.
// A resting body sleeps (costs nothing) until something wakes it: a call
// below, a field change, or code moving, showing, hiding or resizing what it
// rests on or what is put into it. A disabled body, or one on a hidden
// object, takes no part, and neither do its shapes.
//
// Contact notifications go to the components of the shape's object, and of
// the body's object when the shape sits on a child of it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace sky {

enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

class Body : public Component {
 public:
  ~Body() override;

  // --- set in scene files ---
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool freezeX = false, freezeY = false, freezeRotation = false;

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float GetGravityScale() const { return gravityScale; }
  void SetGravityScale(float scale);
  void SetConstraints(bool freezeX, bool freezeY, bool freezeRotation);
  // No frozen position or rotation axis remains.
  void ClearConstraints() { SetConstraints(false, false, false); }
  // A force applied over the next physics step only.
  void AddForce(Vec2 force);
  // An instantaneous change of momentum.
  void AddImpulse(Vec2 impulse);
  Vec2 position() const;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  struct Native;  // the Box2D side, in PhysicsImpl.h
  Native* native() const { return native_; }

 private:
  friend struct Physics::Impl;
  // The Box2D side, made on first use.
  Native& Ensure();
  Native* native_ = nullptr;
};

class BoxShape : public Component {
 public:
  ~BoxShape() override;

  // --- set in scene files ---
  Vec2 size{1, 1};  // in the object's own units (scaled by the transform)
  Vec2 offset;      // centre relative to the object, in its own units
  bool isTrigger = false;

  // Size in world units (the scales of the object and its parents applied).
  Vec2 worldSize() const;
  // The nearest body on the object or its parents; null when the shape has
  // a static body of its own.
  Body* attachedBody() const;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  struct Native;
  Native* native() const { return native_; }

 private:
  friend struct Physics::Impl;
  Native& Ensure();
  Native* native_ = nullptr;
};

}  // namespace sky
