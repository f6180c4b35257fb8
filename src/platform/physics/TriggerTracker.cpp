#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics/PhysicsImpl.h"

namespace sky {

// What the broadphase finds near one trigger zone.
struct OverlapQuery final : b2QueryCallback {
  TriggerTracker* tracker = nullptr;
  b2Fixture* zone = nullptr;

  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* zoneBody = zone->GetBody();
    // Two shapes of one body never pair (this also skips the zone itself).
    if (fixture->GetBody() == zoneBody) return true;
    auto* zoneShape = reinterpret_cast<BoxShape*>(zone->GetUserData().pointer);
    auto* other = reinterpret_cast<BoxShape*>(fixture->GetUserData().pointer);
    // Shapes with no body above them have a static body each, but those on
    // one object count as one body.
    if (!zoneShape->native()->body && !other->native()->body && &zoneShape->gameObject() == &other->gameObject())
      return true;
    // Two zones find each other twice: the one made first keeps the pair.
    if (fixture->IsSensor() && other->native()->id < zoneShape->native()->id) return true;
    if (!Physics::Impl::TakesPart(*other)) return true;
    if (!b2TestOverlap(zone->GetShape(), 0, fixture->GetShape(), 0, zoneBody->GetTransform(),
                       fixture->GetBody()->GetTransform()))
      return true;
    tracker->Found(*zoneShape, *other);
    return true;
  }
};

TriggerTracker::TriggerTracker() {
  current_.reserve(64);
  previous_.reserve(64);
  entries_.reserve(64);
}

void TriggerTracker::Found(BoxShape& trigger, BoxShape& other) {
  std::uint64_t a = trigger.native()->id, b = other.native()->id;
  if (a > b) std::swap(a, b);
  current_.push_back({(a << 32) | b, &trigger, &other});
}

void TriggerTracker::Update(b2World& world, const std::vector<BoxShape::Native*>& shapes) {
  current_.clear();
  OverlapQuery query;
  query.tracker = this;
  for (BoxShape::Native* s : shapes) {
    b2Fixture* f = s->fixture;
    if (!f || !f->IsSensor() || !f->GetBody()->IsEnabled() || !Physics::Impl::TakesPart(*s->component)) continue;
    query.zone = f;
    world.QueryAABB(&query, f->GetAABB(0));
  }
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  std::sort(current_.begin(), current_.end(), byKey);

  // A pair in this step's list and not in the last one has just entered.
  auto old = previous_.begin();
  for (const Pair& p : current_) {
    while (old != previous_.end() && old->key < p.key) ++old;
    if (old == previous_.end() || old->key != p.key) entries_.push_back({p.trigger, p.other});
  }
  std::swap(current_, previous_);
}

void TriggerTracker::Forget(const BoxShape* shape) {
  std::erase_if(previous_, [shape](const Pair& p) { return p.trigger == shape || p.other == shape; });
  for (TriggerRecord& r : entries_)
    if (r.trigger == shape || r.other == shape) r.trigger = r.other = nullptr;
}

}  // namespace sky
