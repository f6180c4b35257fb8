#include "platform/physics/Body.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsImpl.h"

namespace sky {
namespace {

b2Vec2 Masked(b2Vec2 v, const Body& body) {
  if (body.freezeX) v.x = 0;
  if (body.freezeY) v.y = 0;
  return v;
}

}  // namespace

Body::~Body() {
  if (native_) native_->impl->Remove(*this);
}

Body::Native& Body::Ensure() {
  if (native_) return *native_;
  return engine().physics().impl().Attach(*this);
}

Vec2 Body::velocity() const {
  if (!native_) return {};
  b2Vec2 v = native_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Body::SetVelocity(Vec2 v) {
  Native& n = Ensure();
  n.impl->SyncOne(n);
  n.body->SetLinearVelocity(Masked({v.x, v.y}, *this));
}

void Body::SetGravityScale(float scale) {
  gravityScale = scale;
  if (native_) native_->impl->SyncOne(*native_);
}

void Body::SetConstraints(bool x, bool y, bool rotation) {
  freezeX = x;
  freezeY = y;
  freezeRotation = rotation;
  Native& n = Ensure();
  n.impl->SyncOne(n);
  n.body->SetLinearVelocity(Masked(n.body->GetLinearVelocity(), *this));
}

void Body::AddForce(Vec2 force) {
  Native& n = Ensure();
  n.impl->SyncOne(n);
  // Box2D clears forces after every step.
  n.body->ApplyForceToCenter({force.x, force.y}, true);
}

void Body::AddImpulse(Vec2 impulse) {
  Native& n = Ensure();
  n.impl->SyncOne(n);  // the change of velocity depends on the mass
  n.body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  n.body->SetLinearVelocity(Masked(n.body->GetLinearVelocity(), *this));
}

// The object and the body agree after every step, and code that moves the
// object moves the body before the next physics call: the object is the answer.
Vec2 Body::position() const { return transform().position().xy(); }

void Body::OnCreate() { Ensure(); }
void Body::OnEnabled() { Ensure(); }
void Body::OnDisabled() { Ensure(); }

}  // namespace sky
