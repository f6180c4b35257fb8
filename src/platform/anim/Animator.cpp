/*
 * Carries parameter calls into the state machine and writes the pose it gives back onto the
 * object. The public calls go through EnsureLoaded, directly or by way of Lookup or Advance, so
 * code may reach the animator before OnCreate. Apply keeps a rest value for picture, scale and
 * alpha, taken when a clip first sets that property and written back when a pose no longer has it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/Fadable.h"
#include "platform/anim/Pictured.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace sky {
namespace {

const char* KindName(ParameterKind kind) { return kind == ParameterKind::Trigger ? "trigger" : "bool"; }

}  // namespace

void Animator::EnsureLoaded() {
  if (loaded_) return;
  // Set before the work, so a file that fails to load is tried once and logged once.
  loaded_ = true;
  std::string where = "Animator on " + gameObject().Path();
  AnimatorController c;
  if (!controller.empty() && !IsAssetName(controller))
    Log(where, ": \"", controller, "\" is not a controller name inside assets/anim");
  else if (!controller.empty()) {
    // A bad file is one line, and the animator runs without its states.
    try {
      c = AnimatorController::Load(engine().assets() / "anim" / (controller + ".json"));
    } catch (const LoadError& e) {
      Log(where, ": ", e.what());
    }
  }
  // Scene parameters go in behind the controller's own, so the parameter indexes its conditions
  // hold stay right. After a failed load c is still the empty controller, and these are all it
  // has.
  for (const std::string& name : triggers) c.AddParameter(name, ParameterKind::Trigger, where);
  for (const std::string& name : bools) c.AddParameter(name, ParameterKind::Bool, where);
  machine_ = AnimatorStateMachine(std::move(c));
  FindTargets();
  bool wantsSprite = false;
  for (const AnimatorState& s : machine_.controller().states)
    wantsSprite |= !s.clip.frames.empty();
  if (wantsSprite && !picture_) Log(where, ": its clips change pictures, but the object has no SpriteRenderer");
}

// The pointers lead into components of this object and are not owned. The sprite's picture comes
// first; without a sprite, the first Pictured component in order supplies it. The list is emptied
// first because this runs at load and again at scene start.
void Animator::FindTargets() {
  sprite_ = gameObject().GetComponent<SpriteRenderer>();
  picture_ = sprite_ ? &sprite_->picture : nullptr;
  fadables_.clear();
  for (const auto& c : gameObject().components()) {
    if (auto* f = dynamic_cast<Fadable*>(c.get())) fadables_.push_back(f);
    if (auto* p = dynamic_cast<Pictured*>(c.get()); p && !picture_) picture_ = &p->AnimatedPicture();
  }
}

void Animator::OnCreate() { EnsureLoaded(); }

void Animator::OnSceneStart() {
  EnsureLoaded();
  FindTargets();  // components added by code after creation count too
}

void Animator::OnFrame() { Advance(engine().time().deltaTime()); }

void Animator::Advance(float dt) {
  EnsureLoaded();
  // With no state there is no pose to write, and the machine is not stepped either.
  if (machine_.state() < 0) return;
  machine_.Update(dt);
  Apply(machine_.Pose());
}

int Animator::Lookup(std::string_view name, ParameterKind kind) {
  EnsureLoaded();
  int index = machine_.FindParameter(name);
  if (index >= 0 && machine_.kind(index) == kind) return index;
  // Only the name is remembered, so once logged it stays quiet, even when asked for later as the
  // other kind.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    if (index < 0) Log("Animator on ", gameObject().Path(), ": no parameter \"", name, "\"");
    else Log("Animator on ", gameObject().Path(), ": \"", name, "\" is a ", KindName(machine_.kind(index)),
             ", not a ", KindName(kind));
  }
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  if (int p = Lookup(name, ParameterKind::Trigger); p >= 0) machine_.Set(p, true);
}

void Animator::ResetTrigger(std::string_view name) {
  if (int p = Lookup(name, ParameterKind::Trigger); p >= 0) machine_.Set(p, false);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int p = Lookup(name, ParameterKind::Bool); p >= 0) machine_.Set(p, value);
}

bool Animator::GetBool(std::string_view name) {
  int p = Lookup(name, ParameterKind::Bool);
  // A name that is missing or of the other kind reads as false.
  return p >= 0 && machine_.Get(p);
}

bool Animator::GetTrigger(std::string_view name) {
  int p = Lookup(name, ParameterKind::Trigger);
  return p >= 0 && machine_.Get(p);
}

std::string_view Animator::currentState() {
  EnsureLoaded();
  int s = machine_.state();
  return s >= 0 ? std::string_view(machine_.controller().states[s].name) : std::string_view();
}

void Animator::Apply(const ClipPose& pose) {
  const AnimationClip* clip = machine_.clip();
  Transform& tr = transform();

  if (picture_) {
    PictureRef& picture = *picture_;
    if (pose.frame >= 0) {
      // The rest picture is taken before a clip's frame overwrites it. Without the flag, the next
      // frame would store the clip's picture as the one to give back.
      if (!framing_) {
        restPicture_ = picture;
        framing_ = true;
      }
      // Only on a change: a picture name is a string, copied once per swap.
      // A name starting with '*' is the rest picture's name with the rest
      // appended ("*Swing" on "Figure3": "Figure3Swing"), so objects with
      // pictures of their own share one controller.
      if (pose.frame != shownFrame_ || clip != shownClip_) {
        const PictureRef& frame = clip->frames[pose.frame].picture;
        if (!frame.name.empty() && frame.name[0] == '*') {
          picture.name.assign(restPicture_.name).append(frame.name, 1);
        } else {
          picture = frame;
        }
      }
    } else if (framing_) {
      picture = restPicture_;
      framing_ = false;
    }
  }
  // The clip is kept beside the frame number because a new clip at frame 0 would otherwise look
  // the same as the old one at frame 0.
  shownClip_ = clip;
  shownFrame_ = pose.frame;

  Vec3 offset = pose.hasOffset ? pose.offset : Vec3{};
  // Only the change is added. Going from an offset of 2 to 5 moves x by 3, and a pose without an
  // offset then takes the full 5 back, leaving whatever code moved in between.
  if (offset != appliedOffset_) {
    tr.SetLocalPosition(tr.localPosition() + (offset - appliedOffset_));
    appliedOffset_ = offset;
  }

  if (pose.hasScale) {
    if (!scaling_) {
      restScale_ = tr.localScale();
      scaling_ = true;
    }
    // Multiplies the rest scale, not the current one; otherwise a key of 2 would double the object
    // again each frame.
    Vec2 s{restScale_.x * pose.scale.x, restScale_.y * pose.scale.y};
    if (s != tr.localScale()) tr.SetLocalScale(s);
  } else if (scaling_) {
    tr.SetLocalScale(restScale_);
    scaling_ = false;
  }

  if (pose.hasAlpha) {
    if (!fading_) {
      restAlpha_ = sprite_ ? sprite_->color.a : 1;
      childAlphas_.clear();
      ForEachChildSprite(gameObject(), [this](SpriteRenderer& s, std::size_t) { childAlphas_.push_back(s.color.a); });
      fading_ = true;
    }
    SetAlpha(pose.alpha);
  } else if (fading_) {
    // A factor of 1 restores the remembered alphas: a rest alpha of 0.5 shown as 0.2 under a key
    // of 0.4 returns to 0.5.
    SetAlpha(1);
    fading_ = false;
  }
}

// Goes depth first, a child before its own children. The running index is the only link between a
// sprite and its entry in childAlphas_, so recording and writing must both use this walk. Skipping
// a child with an animator skips the whole branch below it.
template <typename Fn>
void Animator::ForEachChildSprite(GameObject& o, Fn&& fn) {
  std::size_t index = 0;
  auto walk = [&](auto& self, GameObject& parent) -> void {
    for (GameObject* child : parent.transform().children()) {
      // A child with an animator of its own fades by its own clips.
      if (child->GetComponent<Animator>()) continue;
      if (auto* s = child->GetComponent<SpriteRenderer>()) fn(*s, index++);
      self(self, *child);
    }
  };
  walk(walk, o);
}

void Animator::SetAlpha(float factor) {
  if (sprite_) sprite_->color.a = restAlpha_ * factor;
  // The whole figure fades, not just the object's own picture: the sprites
  // of its children go with it (a part added while fading stays as it is).
  ForEachChildSprite(gameObject(), [&](SpriteRenderer& s, std::size_t i) {
    if (i < childAlphas_.size()) s.color.a = childAlphas_[i] * factor;
  });
  // These get the bare factor, since no rest alpha is kept for them here.
  for (Fadable* f : fadables_) f->SetAnimatedAlpha(factor);
}

}  // namespace sky
