/*
 * Links a component to its object and, through it, to the engine. Enabled changes are reported so
 * that callbacks can follow, while delayed calls and routines go to the scheduler with the current
 * game time and frame count. These paths need object_ to be set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace sky {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().NotifyEnabledChanged(*this);
}

void Component::Invoke(std::string_view operation, float delay) {
  const Operation* op = type_ ? type_->FindOp(operation) : nullptr;
  // An unknown name, or an operation that takes an argument, is logged and dropped.
  if (!op || op->arg != ArgKind::None) {
    Log("Invoke: ", type_ ? type_->name : "component", " has no operation ", operation);
    return;
  }
  Engine& e = engine();
  // A negative delay counts as zero: at time 10, a delay of -1 is due at 10.
  e.scheduler().AddCall(*this, *op, e.time().time() + (delay > 0 ? delay : 0), e.time().frameCount());
}

void Component::CancelInvoke() { engine().scheduler().DropCalls(*this); }

void Component::StartRoutine(Routine routine) {
  Engine& e = engine();
  e.scheduler().Start(*this, std::move(routine), e.time().time(), e.time().frameCount());
}

void Component::StopAllRoutines() { engine().scheduler().DropRoutines(*this); }

}  // namespace sky
