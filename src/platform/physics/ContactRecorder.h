#pragma once
// Box2D's contact listener. It only records: solid contacts that began
// during a step, with their world points, for the physics layer to deliver
// once the step is over and the world may change again.

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"

namespace sky {

class BoxShape;

struct CollisionRecord {
  BoxShape* a = nullptr;  // null once the shape is gone
  BoxShape* b = nullptr;
  int contactCount = 0;
  Vec2 contacts[2];
};

class ContactRecorder final : public b2ContactListener {
 public:
  ContactRecorder();

  void BeginContact(b2Contact* contact) override;

  std::vector<CollisionRecord>& records() { return records_; }
  // A shape is going away: its records must not reach anyone.
  void Forget(const BoxShape* shape);

 private:
  std::vector<CollisionRecord> records_;
};

}  // namespace sky
