#pragma once
// 2D physics over Box2D: gravity (0, -9.81), world units = metres. Bodies
// and box shapes are components; the engine steps the world at a fixed
// 0.02 s of game time and delivers the contacts of each step after it.

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

class Engine;
class BoxShape;
class Body;
class GameObject;

struct RayHit {
  Vec2 point;          // where the ray meets the shape (the origin for the start shape)
  Vec2 normal;         // surface normal there (zero for the start shape)
  float distance = 0;  // from the origin
  BoxShape* shape = nullptr;
  GameObject& object() const;
};

class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step: bodies moved by code follow their objects, the world
  // steps, moving bodies (dynamic, kinematic) write their pose back, and the
  // contacts and trigger entries of the step are recorded.
  void Step(float dt);
  // Delivers what Step recorded: collision-start to both objects, then
  // trigger-entered to both objects, in the order they happened.
  void DispatchNotifications();

  // Every enabled shape the segment from `origin` along `direction` over
  // `length` meets, trigger zones included, nearest first; a shape that
  // contains the origin is reported at distance 0. Clears `out` first.
  // Returns the number of hits.
  int RayCastAll(Vec2 origin, Vec2 direction, float length, std::vector<RayHit>& out);

  Vec2 gravity() const;

  // --- for Body and BoxShape ---
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
