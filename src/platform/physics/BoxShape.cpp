#include "platform/physics/Body.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsImpl.h"

namespace sky {

BoxShape::~BoxShape() {
  if (native_) native_->impl->Remove(*this);
}

BoxShape::Native& BoxShape::Ensure() {
  if (native_) return *native_;
  return engine().physics().impl().Attach(*this);
}

Vec2 BoxShape::worldSize() const {
  Vec2 s = Physics::Impl::ChainScale(transform());
  return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

Body* BoxShape::attachedBody() const { return Physics::Impl::NearestBody(transform()); }

// Enabling and disabling take effect at the next sync (before the next step
// or ray cast); until then dispatch checks the component itself.
void BoxShape::OnCreate() { Ensure(); }
void BoxShape::OnEnabled() { Ensure(); }
void BoxShape::OnDisabled() { Ensure(); }

}  // namespace sky
