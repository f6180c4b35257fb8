#pragma once
// The base of every behaviour in the game. A component lives on one object
// and receives the lifecycle callbacks below from the engine's frame loop;
// each says when it runs and what is valid then.

#include <string_view>

#include "platform/core/Math.h"

namespace sky {

class Engine;
class GameObject;
class Transform;
class BoxShape;
class Routine;
struct ComponentType;

// What a solid contact that began this physics step reports.
struct Collision {
  GameObject* other = nullptr;     // the object whose shape was touched
  BoxShape* otherShape = nullptr;  // the shape on that object
  BoxShape* ownShape = nullptr;    // the shape on the receiving object
  int contactCount = 0;            // 1 or 2 world contact points
  Vec2 contacts[2];
};

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // When the object is created (scene load or template copy), after every
  // field is set and every reference of the scene or template is resolved.
  // Runs inside the create call; other objects of the scene exist, but their
  // own OnCreate may not have run yet.
  virtual void OnCreate() {}
  // Each time the component becomes enabled on an active object, right after
  // OnCreate the first time.
  virtual void OnEnabled() {}
  // Each time it stops being enabled or its object is hidden.
  virtual void OnDisabled() {}
  // Once, before the component's first OnFrame, at the start of a frame.
  // Find collaborators by name, tag or type here.
  virtual void OnSceneStart() {}
  // Every frame, after the physics steps of that frame.
  virtual void OnFrame() {}
  // Every fixed physics step, before the world steps.
  virtual void OnPhysicsStep() {}
  // A solid shape of this object started touching another solid shape;
  // delivered after the step, when the world may be changed again.
  virtual void OnCollisionStart(const Collision& collision) {}
  // A shape entered a trigger zone of this object, or a shape of this object
  // entered another's trigger zone; `other` is the shape on the far side.
  virtual void OnTriggerEntered(BoxShape& other) {}

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active with all its parents.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // Destroy() was asked for its object: it takes no more callbacks and is
  // freed at the end of the frame.
  bool destroying() const { return destroyed_; }

  // Calls the operation registered under `operation` (no argument) after
  // `delay` seconds of game time.
  void Invoke(std::string_view operation, float delay);
  // Drops every delayed call of this component that has not run yet.
  void CancelInvoke();
  // Starts a timed sequence owned by this component; it runs up to its first
  // wait at once and dies with the component.
  void StartRoutine(Routine routine);
  // Drops every sequence of this component.
  void StopAllRoutines();

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneLoader;
  friend class SceneBuilder;
  GameObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // Whether OnEnabled has been called without a matching OnDisabled.
  bool enabledNotified_ = false;
};

}  // namespace sky
