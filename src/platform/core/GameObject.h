#pragma once
// Objects of a scene: a name, a tag, an active flag, a transform with parent
// and children, and the components that give it behaviour.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class Engine;
class GameObject;

// Position, rotation about z (degrees) and scale, kept relative to the parent.
class Transform {
 public:
  Vec3 localPosition() const { return local_; }
  void SetLocalPosition(Vec3 p);
  // World position: the parent's transform applied to the local position.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);
  Vec2 lossyScale() const;

  // Moves by `delta` along the object's own axes (rotated and scaled by its parents).
  void Translate(Vec3 delta);

  Transform* parent() const;
  const std::vector<GameObject*>& children() const { return children_; }
  // First direct child with this name, or null.
  GameObject* Find(std::string_view childName) const;
  // Keeps the world position when `keepWorld` is set, else the local one.
  void SetParent(Transform* parent, bool keepWorld = true);

  GameObject& gameObject() const { return *object_; }
  // Bumped at every change of this transform or any parent's; lets the
  // physics know a body was moved by code.
  unsigned changeCount() const;

 private:
  friend class GameObject;
  friend class Engine;
  void Touch();
  GameObject* object_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 local_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  unsigned changes_ = 0;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Show or hide: a hidden object and all its children get no callbacks,
  // draw nothing and take no part in physics.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  // The first component of type T (or derived from it), or null.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Like GetComponent, but searches this object and then its children, depth first.
  template <typename T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.children())
      if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  // Every component of type T on this object, appended to `out`.
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  Component* GetComponent(const ComponentType& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component made from its registered type; OnCreate runs at once
  // when the object is active and already created.
  template <typename T>
  T& AddComponent();
  Component& AddComponent(const ComponentType& type);

  bool destroyed() const { return destroyed_; }
  // What Engine::Find and the other lookups see: active in the hierarchy,
  // or adopted with its file and about to become active.
  bool findable() const;
  bool keptAcrossLoads() const { return kept_; }
  // The path of names from the root, "Camera/BG/B1", for messages.
  std::string Path() const;

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneLoader;
  friend class SceneBuilder;
  void RefreshActive(bool parentActive);
  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the engine adopts the object
  bool created_ = false;            // the creation pass has reached it
  bool destroyed_ = false;
  bool kept_ = false;
  bool adopted_ = false;  // the engine owns it; before that, no callbacks
};

}  // namespace sky
