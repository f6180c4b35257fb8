/*
 * Computes world poses on demand from local values and the chain of parents, and spreads active
 * state down the tree. Nothing in world space is cached, so a moved parent affects its children at
 * once, at the cost of a climb per query. SetActive and SetParent both end in RefreshActive, which
 * updates activeInHierarchy_ and has the engine deliver callbacks where it changed.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace sky {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
  // Skips the trigonometry, so unrotated vectors come back exactly as given.
  if (degrees == 0) return v;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// --- Transform ---

void Transform::Touch() { ++changes_; }

// Adding the parents' counters shows a parent's move without touching its children: own 3 and
// parent 2 give 5, then 6 once the parent moves.
unsigned Transform::changeCount() const {
  return changes_ + (parent_ ? parent_->transform().changeCount() : 0u);
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

void Transform::SetLocalPosition(Vec3 p) {
  local_ = p;
  Touch();
}

Vec3 Transform::position() const {
  if (!parent_) return local_;
  const Transform& pt = parent_->transform();
  Vec2 s = pt.lossyScale();
  // Scale comes first, then rotation, then the parent's position. With a parent at (10, 0), scale
  // 2 and rotation 90, local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2). Depth is only
  // added, never scaled.
  Vec2 offset = Rotate({local_.x * s.x, local_.y * s.y}, pt.rotation());
  Vec3 base = pt.position();
  return {base.x + offset.x, base.y + offset.y, base.z + local_.z};
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    local_ = p;
  } else {
    const Transform& pt = parent_->transform();
    Vec3 base = pt.position();
    Vec2 s = pt.lossyScale();
    Vec2 d = Rotate({p.x - base.x, p.y - base.y}, -pt.rotation());
    // Undoes position() in reverse order. An axis with zero scale cannot be inverted, so its local
    // value becomes 0 instead of dividing by zero.
    local_ = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, p.z - base.z};
  }
  Touch();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}

float Transform::rotation() const {
  return localRotation_ + (parent_ ? parent_->transform().rotation() : 0.0f);
}

void Transform::SetRotation(float degrees) {
  localRotation_ = degrees - (parent_ ? parent_->transform().rotation() : 0.0f);
  Touch();
}

void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  Touch();
}

Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->transform().lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

void Transform::Translate(Vec3 delta) {
  Vec2 s = lossyScale();
  // The object's own scale and rotation count as well as its parents': at world scale 2 and
  // rotation 90, a delta of (1, 0) moves it by (0, 2).
  Vec2 d = Rotate({delta.x * s.x, delta.y * s.y}, rotation());
  Vec3 p = position();
  SetPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

GameObject* Transform::Find(std::string_view childName) const {
  for (GameObject* c : children_)
    if (c->name() == childName) return c;
  return nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  GameObject* newParent = parent ? &parent->gameObject() : nullptr;
  if (newParent == parent_) return;
  // The world pose has to be read before parent_ changes, since both calls climb through it.
  Vec3 world = position();
  float worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object_), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->transform().children_.push_back(object_);
  // Only position and rotation are restored; the local scale stays, so the world scale may change
  // with the new parent.
  if (keepWorld) {
    SetPosition(world);
    SetRotation(worldRot);
  }
  Touch();
  // The new parent may be hidden where the old one was not, or the reverse, so the subtree's
  // active state is worked out again.
  object_->RefreshActive(!parent_ || parent_->activeInHierarchy());
}

// --- GameObject ---

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
  transform_.object_ = this;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GameObject* p = transform_.parent_;
  // Under a hidden parent the result stays inactive, so changing the flag there causes no
  // callbacks.
  RefreshActive(!p || p->activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
  if (!adopted_) return;  // still being built by the loader: no callbacks yet
  created_ = true;
  bool now = parentActive && activeSelf_ && !destroyed_;
  if (now != activeInHierarchy_) {
    // Stored before notifying, because the callbacks and the engine's own checks read it.
    activeInHierarchy_ = now;
    engine_->NotifyActiveChanged(*this, now);
  }
  // A callback above may have hidden this object again; children follow what is true now.
  for (std::size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->RefreshActive(activeInHierarchy_);
}

bool GameObject::findable() const {
  if (destroyed_) return false;
  if (activeInHierarchy_) return true;
  // Loaded with the same file but not yet reached by the creation pass:
  // found as it will be, so a lookup never depends on the order of the file.
  if (!adopted_ || created_) return false;
  // The stored hierarchy state is not yet valid here, so the answer comes from the active flags up
  // to the root.
  for (const GameObject* o = this; o; o = o->transform_.parent_)
    if (!o->activeSelf_) return false;
  return true;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
  // Compares the address of the registered type, so a derived component does not match its base,
  // unlike the template version.
  for (auto& c : components_)
    if (&c->type() == &type) return c.get();
  return nullptr;
}

Component& GameObject::AddComponent(const ComponentType& type) { return engine_->AttachComponent(*this, type); }

std::string GameObject::Path() const {
  std::string path = name_;
  for (GameObject* p = transform_.parent_; p; p = p->transform_.parent_) path = p->name_ + "/" + path;
  return path;
}

}  // namespace sky
