#pragma once
// An animation controller on an object: trigger and bool parameters that
// game code sets by name, driving states whose small clips change the
// object's SpriteRenderer picture (or an interface image's, see Pictured.h), its local position (as an offset), its
// scale and its alpha (the alpha of its children's sprites too, so a whole
// figure fades). The controller is data, assets/anim/<controller>.json
// (see AnimatorController.h); with no controller named, the animator only
// holds the parameters the scene declares, so code can set them before any
// art exists.
//
// Clips run on game time: they stop at time scale 0. Each frame the
// animator advances, may change state (AnimatorStateMachine.h says how),
// then writes what the clip animates. A property the new state does not
// animate returns to the value it had before a clip first took it over.
// Alpha and scale keys multiply that value; offset keys add to the local
// position, so code may still move the object. An animated offset moves the
// transform, so put it on a child without a physics body.
//
// The controller file is read when the animator is created, or at the
// first parameter call if code reaches it before that.
//
// A name that is not a parameter of the right kind logs once per name and
// does nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorStateMachine.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class SpriteRenderer;
class Fadable;

class Animator : public Component {
 public:
  // --- set in scene files ---
  std::string controller;             // assets/anim/<controller>.json; empty: parameters only
  std::vector<std::string> triggers;  // more parameters, beside the controller's
  std::vector<std::string> bools;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  // Whether a trigger is set and not yet consumed.
  bool GetTrigger(std::string_view name);
  // The current state's name; empty without states.
  std::string_view currentState();

  // Bindable forms for buttons and delayed calls.
  void SetTriggerOp(const std::string& name) { SetTrigger(name); }
  void ResetTriggerOp(const std::string& name) { ResetTrigger(name); }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;

  // One step of `dt` seconds of game time; OnFrame steps by the frame's deltaTime.
  void Advance(float dt);

 private:
  void EnsureLoaded();
  void FindTargets();
  // The parameter's index, or -1 after logging (once per name).
  int Lookup(std::string_view name, ParameterKind kind);
  void Apply(const ClipPose& pose);
  void SetAlpha(float factor);

  AnimatorStateMachine machine_;
  bool loaded_ = false;
  std::vector<std::string> warned_;

  SpriteRenderer* sprite_ = nullptr;
  PictureRef* picture_ = nullptr;  // the sprite's picture, else a Pictured widget's
  std::vector<Fadable*> fadables_;
  std::vector<float> childAlphas_;  // the children's sprites' alphas when a fade began
  template <typename Fn>
  static void ForEachChildSprite(GameObject& o, Fn&& fn);
  // What the clips took over, and the values to give back.
  const AnimationClip* shownClip_ = nullptr;
  int shownFrame_ = -1;
  bool framing_ = false, scaling_ = false, fading_ = false;
  PictureRef restPicture_;
  Vec2 restScale_{1, 1};
  float restAlpha_ = 1;
  Vec3 appliedOffset_{};
};

}  // namespace sky
