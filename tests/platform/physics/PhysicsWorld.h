#pragma once
// An engine with the runtime's types and a Listener component, and helpers
// that build small physics scenes in code. Scene files live in scenes/.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/physics/Body.h"
#include "platform/time/Time.h"

namespace sky::test {

// Writes down the contact notifications its object gets.
class Listener : public Component {
 public:
  struct Hit {
    std::string other;
    int contactCount;
    Vec2 contacts[2];
  };
  std::vector<Hit> collisions;
  std::vector<std::string> triggers;  // names of the objects of the shapes met
  bool disableShapeOnTrigger = false;
  bool throwOnCollision = false;

  void OnCollisionStart(const Collision& c) override {
    collisions.push_back({c.other->name(), c.contactCount, {c.contacts[0], c.contacts[1]}});
    if (throwOnCollision) throw std::runtime_error("listener failed on purpose");
  }
  void OnTriggerEntered(BoxShape& other) override {
    triggers.push_back(other.gameObject().name());
    if (disableShapeOnTrigger) gameObject().GetComponent<BoxShape>()->SetEnabled(false);
  }
};

class PhysicsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    RegisterPlatformTypes(registry_);
    registry_.Add<Listener>("Listener");
    engine_ = std::make_unique<Engine>(registry_, SKYSWING_SOURCE_DIR "/tests/platform/physics");
  }

  Engine& engine() { return *engine_; }
  Physics& physics() { return engine_->physics(); }

  // An object with a box shape, a body when `type` is given, and a Listener.
  GameObject& Box(const std::string& name, Vec2 position, Vec2 size, std::optional<BodyType> type,
                  bool trigger = false, GameObject* parent = nullptr) {
    GameObject& o = engine_->CreateObject(name);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    o.transform().SetLocalPosition(Vec3(position));
    if (type) o.AddComponent<Body>().bodyType = *type;
    BoxShape& shape = o.AddComponent<BoxShape>();
    shape.size = size;
    shape.isTrigger = trigger;
    o.AddComponent<Listener>();
    return o;
  }
  static Listener& Heard(GameObject& o) { return *o.GetComponent<Listener>(); }
  static Body& BodyOf(GameObject& o) { return *o.GetComponent<Body>(); }
  static BoxShape& ShapeOf(GameObject& o) { return *o.GetComponent<BoxShape>(); }

  // What the engine does for each physics step, without the rest of a frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      physics().Step(Time::kPhysicsStep);
      physics().DispatchNotifications();
    }
  }

  // Steps until `heard` holds; the number of steps taken, or -1.
  template <typename Pred>
  int StepsUntil(Pred heard, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      Steps(1);
      if (heard()) return i;
    }
    return -1;
  }

  std::vector<std::string> RayNames(Vec2 origin, Vec2 direction, float length) {
    physics().RayCastAll(origin, direction, length, hits_);
    std::vector<std::string> names;
    for (const RayHit& h : hits_) names.push_back(h.object().name());
    return names;
  }

  TypeRegistry registry_;
  std::unique_ptr<Engine> engine_;
  std::vector<RayHit> hits_;
};

}  // namespace sky::test
