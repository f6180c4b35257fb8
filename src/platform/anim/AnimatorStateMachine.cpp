/*
 * Runs an animator from an array of parameter values and a clock. Values the caller sets wait in
 * values_ until Update tests them through Holds. The first match goes to Take, which clears the
 * triggers it used, switches state and restarts the clock. Pose then samples whatever state and
 * time Update left.
 */
#include "platform/anim/AnimatorStateMachine.h"

namespace sky {

AnimatorStateMachine::AnimatorStateMachine(AnimatorController controller) : controller_(std::move(controller)) {
  values_.reserve(controller_.parameters.size());
  // A trigger starts unset even if its `initial` is true.
  for (const AnimatorParameter& p : controller_.parameters) values_.push_back(p.kind == ParameterKind::Bool && p.initial);
  state_ = controller_.entry;
}

bool AnimatorStateMachine::Holds(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger:
        if (!values_[c.parameter]) return false;
        break;
      case AnimatorCondition::Kind::BoolIs:
        if (static_cast<bool>(values_[c.parameter]) != c.value) return false;
        break;
      case AnimatorCondition::Kind::Finished:
        if (!controller_.states[state_].clip.Finished(time_)) return false;
        break;
    }
  }
  return true;
}

void AnimatorStateMachine::Take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (c.kind == AnimatorCondition::Kind::Trigger) values_[c.parameter] = false;
  state_ = t.to;
  // Time past the switch is dropped, not carried into the new state.
  time_ = 0;
}

bool AnimatorStateMachine::Update(float dt) {
  if (state_ < 0) return false;
  time_ += dt;
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_.transitions) {
      bool any = t.from == AnimatorTransition::kAnyState;
      // Pass 0 looks only at any-state transitions, pass 1 only at the others, so an any-state one
      // wins even when listed last.
      if (any != (pass == 0)) continue;
      if (!any && t.from != state_) continue;
      if (any && t.to == state_) {
        bool onTrigger = false;
        for (const AnimatorCondition& c : t.conditions) onTrigger |= c.kind == AnimatorCondition::Kind::Trigger;
        if (!onTrigger) continue;
      }
      if (Holds(t)) {
        Take(t);
        return true;
      }
    }
  }
  return false;
}

ClipPose AnimatorStateMachine::Pose() const {
  if (state_ < 0) return {};
  return controller_.states[state_].clip.Sample(time_);
}

}  // namespace sky
