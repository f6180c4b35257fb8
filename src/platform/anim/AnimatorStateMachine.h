#pragma once
// The running side of a controller: parameter values, the current state
// and how long it has run. No engine, no objects: the Animator component
// feeds it game time and applies its pose.
//
// Each Update advances the current state, then takes at most one
// transition: any-state transitions first, then the current state's, each
// in file order; the first whose conditions all hold wins. The triggers it
// tested are consumed. A trigger nothing uses stays set until a transition
// consumes it or it is reset, so a trigger set in one state fires when the
// animator reaches a state that listens for it. An any-state transition
// into the current state only fires on a trigger (a bool would restart the
// state every frame).

#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace sky {

class AnimatorStateMachine {
 public:
  AnimatorStateMachine() = default;
  explicit AnimatorStateMachine(AnimatorController controller);

  const AnimatorController& controller() const { return controller_; }

  // -1 for a name the controller does not declare.
  int FindParameter(std::string_view name) const { return controller_.FindParameter(name); }
  ParameterKind kind(int parameter) const { return controller_.parameters[parameter].kind; }
  // Sets or resets a trigger, or sets a bool.
  void Set(int parameter, bool value) { values_[parameter] = value; }
  bool Get(int parameter) const { return values_[parameter]; }

  // Advances by `dt` seconds of game time; true when the state changed.
  bool Update(float dt);

  // -1 without states.
  int state() const { return state_; }
  float stateTime() const { return time_; }
  // The current state's clip at its current time.
  ClipPose Pose() const;
  const AnimationClip* clip() const { return state_ >= 0 ? &controller_.states[state_].clip : nullptr; }

 private:
  bool Holds(const AnimatorTransition& t) const;
  void Take(const AnimatorTransition& t);

  AnimatorController controller_;
  std::vector<char> values_;  // one per parameter
  int state_ = -1;
  float time_ = 0;
};

}  // namespace sky
