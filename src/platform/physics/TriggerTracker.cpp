#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics/PhysicsImpl.h"

namespace sky {

namespace {

// Whether the shape may overlap differently than after the last step, and
// what it is now (kept for the next step).
bool NoteChange(BoxShape::Native& s) {
  BoxShape::Native::Seen now;
  now.fixtureGeneration = s.fixtureGeneration;
  now.takesPart = s.fixture && s.fixture->GetBody()->IsEnabled() && Physics::Impl::TakesPart(*s.component);
  if (s.fixture) {
    const b2Transform& t = s.fixture->GetBody()->GetTransform();
    now.position = t.p;
    now.rotation = t.q;
  }
  const BoxShape::Native::Seen& was = s.seen;
  const bool moved =
      now.position != was.position || now.rotation.s != was.rotation.s || now.rotation.c != was.rotation.c;
  const bool changed = now.fixtureGeneration != was.fixtureGeneration || now.takesPart != was.takesPart ||
                       (now.takesPart && moved);
  s.seen = now;
  return changed;
}

}  // namespace

// What the broadphase finds near one shape that changed.
struct OverlapQuery final : b2QueryCallback {
  TriggerTracker* tracker = nullptr;
  b2Fixture* probe = nullptr;

  bool ReportFixture(b2Fixture* fixture) override {
    // Two shapes of one body never pair (this also skips the probe itself).
    if (fixture->GetBody() == probe->GetBody()) return true;
    // A pair needs a zone on one side.
    if (!probe->IsSensor() && !fixture->IsSensor()) return true;
    auto* a = reinterpret_cast<BoxShape*>(probe->GetUserData().pointer);
    auto* b = reinterpret_cast<BoxShape*>(fixture->GetUserData().pointer);
    // Shapes with no body above them have a static body each, but those on
    // one object count as one body.
    if (!a->native()->body && !b->native()->body && &a->gameObject() == &b->gameObject()) return true;
    if (!b->native()->seen.takesPart) return true;
    if (!b2TestOverlap(probe->GetShape(), 0, fixture->GetShape(), 0, probe->GetBody()->GetTransform(),
                       fixture->GetBody()->GetTransform()))
      return true;
    // Of two zones, the one made first holds the pair.
    const bool aHolds = probe->IsSensor() && (!fixture->IsSensor() || a->native()->id < b->native()->id);
    if (aHolds)
      tracker->Found(*a, *b);
    else
      tracker->Found(*b, *a);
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
  // First settle what every shape is now, so a query sees the others' state.
  for (BoxShape::Native* s : shapes) s->changedThisStep = NoteChange(*s);

  // Pairs of two unchanged shapes overlap as they did.
  current_.clear();
  for (const Pair& p : previous_)
    if (!p.trigger->native()->changedThisStep && !p.other->native()->changedThisStep) current_.push_back(p);

  // Every changed shape that takes part looks again at what is near it.
  OverlapQuery query;
  query.tracker = this;
  for (BoxShape::Native* s : shapes) {
    if (!s->changedThisStep || !s->seen.takesPart) continue;
    query.probe = s->fixture;
    world.QueryAABB(&query, s->fixture->GetAABB(0));
  }
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  auto sameKey = [](const Pair& x, const Pair& y) { return x.key == y.key; };
  std::sort(current_.begin(), current_.end(), byKey);
  // Two changed shapes find their pair from both sides.
  current_.erase(std::unique(current_.begin(), current_.end(), sameKey), current_.end());

  // A pair in this step's list and not in the last one (both sorted) has just entered.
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
