#pragma once
// Trigger entries for every pair of shapes that involves a trigger zone,
// whatever the kinds of their bodies. Box2D makes no contact between two
// bodies that are not dynamic, yet a zone that moves with the camera (a
// static body moved by code) must see the static towers come in. So after
// each step every shape that moved, appeared, changed or came to take part
// asks the broadphase what is near and tests the real overlap with the
// zones there (or, being a zone, with everything there); pairs of two shapes
// that stayed as they were keep their state, so a field of still towers and
// their zones costs nothing however long it grows. A pair that overlaps now
// but did not after the last step is an entry. Leaving and coming back is a
// new entry. Two shapes of one body (or, with no body, of one object) never
// pair.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/Body.h"

namespace sky {

struct TriggerRecord {
  BoxShape* trigger = nullptr;  // null once either shape is gone
  BoxShape* other = nullptr;
};

class TriggerTracker {
 public:
  TriggerTracker();

  // After a step: records the pairs that started overlapping.
  void Update(b2World& world, const std::vector<BoxShape::Native*>& shapes);
  std::vector<TriggerRecord>& entries() { return entries_; }
  // A shape is going away: its pairs and records go with it.
  void Forget(const BoxShape* shape);

 private:
  struct Pair {
    std::uint64_t key;  // the two shapes' ids, lower first
    BoxShape* trigger;
    BoxShape* other;
  };
  friend struct OverlapQuery;
  void Found(BoxShape& trigger, BoxShape& other);

  // Overlapping pairs after this step and after the previous one, by key.
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<TriggerRecord> entries_;
};

}  // namespace sky
