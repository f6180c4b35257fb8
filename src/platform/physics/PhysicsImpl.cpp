#include "platform/physics/PhysicsImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sky {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kGravity = -9.81f;
// Box2D's usual iteration counts.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a box has no area Box2D can work with.
constexpr float kMinHalfSize = 0.0005f;
// The one surface the game's shapes are made of.
constexpr float kFriction = 0.4f;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool Finite(float v) { return std::isfinite(v); }

// Field changes are noticed by bit pattern, so a NaN set by code is seen
// (and logged) once, not at every step.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

b2Vec2 Rotate(b2Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A field value Box2D cannot take: one line, and a safe value instead.
float Checked(float value, float min, float fallback, const Component& c, const char* field) {
  if (Finite(value) && value >= min) return value;
  Log(c.gameObject().Path(), ": ", field, " ", value, " is out of range, using ", fallback);
  return fallback;
}

}  // namespace

b2Body* BoxShape::Native::host() const {
  if (body) return body->native() ? body->native()->body : nullptr;
  return ownBody;
}

Physics::Impl::Impl(Engine& e) : engine(e), world(b2Vec2(0, kGravity)) {
  world.SetContactListener(&contacts);
  bodies.reserve(64);
  shapes.reserve(64);
}

Physics::Impl::~Impl() {
  // The world goes with its bodies; components that outlive it find no native half.
  for (Body::Native* b : bodies) {
    b->component->native_ = nullptr;
    delete b;
  }
  for (BoxShape::Native* s : shapes) {
    s->component->native_ = nullptr;
    delete s;
  }
}

// --- the two halves meet ---

Body::Native& Physics::Impl::Attach(Body& body) {
  if (body.native_) return *body.native_;
  auto* n = new Body::Native;
  n->impl = this;
  n->component = &body;
  const Transform& t = body.transform();
  b2BodyDef def;
  def.type = ToBox2D(body.bodyType);
  Vec3 p = t.position();
  if (Finite(p.x) && Finite(p.y)) def.position.Set(p.x, p.y);
  float r = t.rotation();
  if (Finite(r)) def.angle = r * kDegToRad;
  def.enabled = body.isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
  n->body = world.CreateBody(&def);
  n->transformCount = t.changeCount();
  n->pose = def.position;
  n->angle = def.angle;
  body.native_ = n;
  bodies.push_back(n);
  structureDirty_ = true;
  SyncBodyFields(*n);
  return *n;
}

BoxShape::Native& Physics::Impl::Attach(BoxShape& shape) {
  if (shape.native_) return *shape.native_;
  auto* n = new BoxShape::Native;
  n->impl = this;
  n->component = &shape;
  n->id = nextShapeId_++;
  shape.native_ = n;
  shapes.push_back(n);
  structureDirty_ = true;
  return *n;
}

void Physics::Impl::Remove(Body& body) {
  Body::Native* n = body.native_;
  if (!n) return;
  // The fixtures of its shapes die with the Box2D body; the shapes look
  // for a body again at the next sync.
  for (BoxShape::Native* s : shapes)
    if (s->body == &body) {
      s->fixture = nullptr;
      s->body = nullptr;
      s->placed = false;
    }
  world.DestroyBody(n->body);
  std::erase(bodies, n);
  delete n;
  body.native_ = nullptr;
  structureDirty_ = true;
}

void Physics::Impl::Remove(BoxShape& shape) {
  BoxShape::Native* n = shape.native_;
  if (!n) return;
  DestroyFixture(*n);
  if (n->ownBody) world.DestroyBody(n->ownBody);
  contacts.Forget(&shape);
  triggers.Forget(&shape);
  std::erase(shapes, n);
  delete n;
  shape.native_ = nullptr;
}

// --- helpers on the object tree ---

bool Physics::Impl::TakesPart(const BoxShape& shape) {
  if (!shape.isActiveAndEnabled()) return false;  // also false once its object is destroyed
  const BoxShape::Native* n = shape.native();
  return !n || !n->body || n->body->isActiveAndEnabled();
}

Body* Physics::Impl::NearestBody(const Transform& transform) {
  for (const Transform* t = &transform; t; t = t->parent())
    if (Body* b = t->gameObject().GetComponent<Body>()) return b;
  return nullptr;
}

Vec2 Physics::Impl::ChainScale(const Transform& transform) {
  Vec2 s{1, 1};
  for (const Transform* t = &transform; t; t = t->parent()) {
    Vec2 l = t->localScale();
    s = {s.x * l.x, s.y * l.y};
  }
  return s;
}

// --- waking ---

namespace {

// Wakes every body with a solid shape in a box, but `except`.
struct WakeQuery final : b2QueryCallback {
  const b2Body* except = nullptr;
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body != except && !fixture->IsSensor() && body->GetType() != b2_staticBody) body->SetAwake(true);
    return true;
  }
};

}  // namespace

void Physics::Impl::WakeTouching(b2Body& body) {
  if (body.GetType() != b2_staticBody) body.SetAwake(true);
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

void Physics::Impl::WakeAround(b2Fixture& fixture) {
  // Zones push nothing; and a disabled body has nothing near it.
  b2Body& body = *fixture.GetBody();
  if (fixture.IsSensor() || !body.IsEnabled()) return;
  if (body.GetType() != b2_staticBody) body.SetAwake(true);
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
  WakeQuery query;
  query.except = &body;
  world.QueryAABB(&query, box);
}

void Physics::Impl::WakeAround(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) WakeAround(*f);
}

// --- sync: the components are the truth ---

void Physics::Impl::Sync() {
  if (structureDirty_) {
    structureDirty_ = false;
    for (BoxShape::Native* s : shapes) SyncAttachment(*s);
  }
  for (Body::Native* b : bodies) {
    SyncBodyFields(*b);
    SyncBodyPose(*b);
  }
  for (BoxShape::Native* s : shapes) SyncShape(*s);
  for (Body::Native* b : bodies)
    if (b->massDirty) ApplyMass(*b);
}

void Physics::Impl::SyncOne(Body::Native& b) {
  if (structureDirty_) {
    Sync();
    return;
  }
  SyncBodyFields(b);
  SyncBodyPose(b);
  if (b.massDirty) ApplyMass(b);
}

void Physics::Impl::SyncBodyFields(Body::Native& b) {
  Body& c = *b.component;
  b2Body* body = b.body;
  bool enabled = c.isActiveAndEnabled();
  if (body->IsEnabled() != enabled) {
    body->SetEnabled(enabled);
    if (enabled) WakeAround(*body);
  }
  bool all = !b.applied;
  b.applied = true;
  bool changed = all || c.freezeX != b.freezeX || c.freezeY != b.freezeY;
  if (all || c.bodyType != b.type) {
    b.type = c.bodyType;
    body->SetType(ToBox2D(c.bodyType));
    b.massDirty = true;
    changed = true;
  }
  if (all || !Same(c.gravityScale, b.gravityScale)) {
    b.gravityScale = c.gravityScale;
    body->SetGravityScale(Checked(c.gravityScale, -1e6f, 1, c, "gravityScale"));
    changed = true;
  }
  if (all || !Same(c.linearDrag, b.linearDrag)) {
    b.linearDrag = c.linearDrag;
    body->SetLinearDamping(Checked(c.linearDrag, 0, 0, c, "linearDrag"));
    changed = true;
  }
  if (all || !Same(c.angularDrag, b.angularDrag)) {
    b.angularDrag = c.angularDrag;
    body->SetAngularDamping(Checked(c.angularDrag, 0, 0.05f, c, "angularDrag"));
    changed = true;
  }
  if (all || !Same(c.mass, b.mass)) {
    b.mass = c.mass;
    b.massValue = Checked(c.mass, 1e-6f, 1, c, "mass");
    b.massDirty = true;
    changed = true;
  }
  if (all || c.freezeRotation != b.freezeRotation) {
    b.freezeRotation = c.freezeRotation;
    body->SetFixedRotation(c.freezeRotation);  // resets the mass from the fixtures
    b.massDirty = true;
    changed = true;
  }
  b.freezeX = c.freezeX;
  b.freezeY = c.freezeY;
  if (changed && body->GetType() != b2_staticBody) body->SetAwake(true);
}

void Physics::Impl::SyncBodyPose(Body::Native& b) {
  const Transform& t = b.component->transform();
  unsigned count = t.changeCount();
  if (count == b.transformCount) return;
  b.transformCount = count;
  Vec3 p = t.position();
  float r = t.rotation();
  if (!Finite(p.x) || !Finite(p.y) || !Finite(r)) {
    Log(b.component->gameObject().Path(), ": Body position is not a number, the body stays where it was");
    return;
  }
  b2Vec2 pose(p.x, p.y);
  float angle = r * kDegToRad;
  if (pose == b.pose && angle == b.angle) return;
  b.pose = pose;
  b.angle = angle;
  WakeTouching(*b.body);  // what rested on it or against it
  b.body->SetTransform(pose, angle);
  WakeAround(*b.body);  // what it now overlaps
}

void Physics::Impl::SyncAttachment(BoxShape::Native& s) {
  BoxShape& c = *s.component;
  Body* nearest = NearestBody(c.transform());
  if (nearest == s.body && (nearest || s.ownBody)) return;
  DestroyFixture(s);
  s.placed = false;
  s.body = nearest;
  if (nearest) {
    Attach(*nearest);
    if (s.ownBody) {
      world.DestroyBody(s.ownBody);
      s.ownBody = nullptr;
    }
  } else if (!s.ownBody) {
    // A shape with no body above it is static and follows its object.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.userData.pointer = 0;
    s.ownBody = world.CreateBody(&def);
  }
}

void Physics::Impl::SyncShape(BoxShape::Native& s) {
  BoxShape& c = *s.component;
  if (!s.body && !s.ownBody) SyncAttachment(s);  // made after the last sync
  if (!c.isActiveAndEnabled()) {
    DestroyFixture(s);
    return;
  }
  const Transform& t = c.transform();
  unsigned count = t.changeCount();
  bool moved = !s.placed || count != s.transformCount;
  if (!moved && s.fixture && Same(c.size, s.size) && Same(c.offset, s.offset) && c.isTrigger == s.isTrigger) return;

  // Reparenting shows up as a move: another body may now be the nearest.
  // (A shape on its body's own object always keeps that body.)
  if (moved && (!s.body || &s.body->gameObject() != &c.gameObject()) && NearestBody(t) != s.body) SyncAttachment(s);
  if (moved && s.ownBody) {
    Vec3 p = t.position();
    float r = t.rotation();
    if (Finite(p.x) && Finite(p.y) && Finite(r)) {
      WakeTouching(*s.ownBody);
      s.ownBody->SetTransform({p.x, p.y}, r * kDegToRad);
      WakeAround(*s.ownBody);
    }
  }
  s.transformCount = count;
  s.placed = true;
  s.size = c.size;
  s.offset = c.offset;

  // The box in the frame of its body: the offset carried up the local
  // transforms to the body's object, then that object's scale. Working from
  // the local chain keeps the geometry bit-stable while the body moves.
  const Transform& top = s.body ? s.body->transform() : t;
  b2Vec2 center(c.offset.x, c.offset.y);
  float degrees = 0;
  for (const Transform* at = &t; at && at != &top; at = at->parent()) {
    Vec2 ls = at->localScale();
    center = Rotate({center.x * ls.x, center.y * ls.y}, at->localRotation());
    Vec3 lp = at->localPosition();
    center += b2Vec2(lp.x, lp.y);
    degrees += at->localRotation();
  }
  Vec2 topScale = ChainScale(top);
  center.Set(center.x * topScale.x, center.y * topScale.y);
  Vec2 scale = ChainScale(t);
  b2Vec2 half(std::fabs(c.size.x * scale.x) / 2, std::fabs(c.size.y * scale.y) / 2);
  bool bad = !(half.x >= kMinHalfSize) || !(half.y >= kMinHalfSize) || !center.IsValid() || !Finite(degrees);
  if (bad && !s.badGeometry) Log(c.gameObject().Path(), ": BoxShape size or offset is out of range, using a tiny box");
  s.badGeometry = bad;
  if (bad) {
    half.Set(Finite(half.x) ? std::max(half.x, kMinHalfSize) : kMinHalfSize,
             Finite(half.y) ? std::max(half.y, kMinHalfSize) : kMinHalfSize);
    if (!center.IsValid()) center.SetZero();
    if (!Finite(degrees)) degrees = 0;
  }
  float angle = degrees * kDegToRad;
  if (s.fixture && half == s.halfSize && center == s.center && angle == s.angle && c.isTrigger == s.isTrigger) return;
  s.halfSize = half;
  s.center = center;
  s.angle = angle;
  s.isTrigger = c.isTrigger;
  RebuildFixture(s);
}

void Physics::Impl::RebuildFixture(BoxShape::Native& s) {
  DestroyFixture(s);
  b2Body* host = s.host();
  if (!host) return;
  b2PolygonShape box;
  box.SetAsBox(s.halfSize.x, s.halfSize.y, s.center, s.angle);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = kFriction;
  def.isSensor = s.isTrigger;
  // Zones weigh nothing, and make no Box2D contacts: the tracker sees them.
  def.density = s.isTrigger ? 0.0f : 1.0f;
  if (s.isTrigger) def.filter.maskBits = 0;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(s.component);
  s.fixture = host->CreateFixture(&def);
  ++s.fixtureGeneration;
  if (s.body && s.body->native()) s.body->native()->massDirty = true;
  WakeAround(*s.fixture);
}

void Physics::Impl::DestroyFixture(BoxShape::Native& s) {
  if (!s.fixture) return;
  s.fixture->GetBody()->DestroyFixture(s.fixture);
  s.fixture = nullptr;
  ++s.fixtureGeneration;
  if (s.body && s.body->native()) s.body->native()->massDirty = true;
}

void Physics::Impl::ApplyMass(Body::Native& b) {
  b.massDirty = false;
  if (b.type != BodyType::Dynamic) return;
  float mass = b.massValue;
  // Box2D weighs the solid fixtures at density 1 (a body with none weighs 1);
  // scaling keeps their centre and the shape of the inertia.
  b.body->ResetMassData();
  b2MassData data;
  b.body->GetMassData(&data);
  float k = mass / data.mass;
  data.mass = mass;
  data.I *= k;
  // Box2D asserts a positive inertia about the centre; a degenerate layout spins freely.
  if (!(data.I - mass * b2Dot(data.center, data.center) > 0)) data.I = 0;
  b.body->SetMassData(&data);
  b.body->SetAwake(true);
}

// --- the step ---

void Physics::Impl::HoldFrozenAxes() {
  for (Body::Native* b : bodies) {
    // Sleepers too: a hit may wake them during the step.
    if (b->type == BodyType::Static || !b->body->IsEnabled() || !(b->freezeX || b->freezeY)) continue;
    b2Vec2 v = b->body->GetLinearVelocity();
    if (b->freezeX) v.x = 0;
    if (b->freezeY) v.y = 0;
    b->body->SetLinearVelocity(v);
    b->frozenAt = b->body->GetPosition();
  }
}

void Physics::Impl::WriteBack() {
  for (Body::Native* b : bodies) {
    // A body may fall asleep at the end of the very step it moved in, so the
    // pose decides, not the awake flag.
    if (b->type == BodyType::Static || !b->body->IsEnabled()) continue;
    b2Body* body = b->body;
    b2Vec2 p = body->GetPosition();
    if (b->freezeX || b->freezeY) {
      // Contacts and gravity may have pushed along a frozen axis during the step.
      b2Vec2 held(b->freezeX ? b->frozenAt.x : p.x, b->freezeY ? b->frozenAt.y : p.y);
      b2Vec2 v = body->GetLinearVelocity();
      if (b->freezeX) v.x = 0;
      if (b->freezeY) v.y = 0;
      body->SetLinearVelocity(v);
      if (held != p) {
        body->SetTransform(held, body->GetAngle());
        p = held;
      }
    }
    float angle = body->GetAngle();
    if (p == b->pose && angle == b->angle) continue;
    Transform& t = b->component->transform();
    if (p != b->pose) t.SetPosition({p.x, p.y, t.position().z});
    if (angle != b->angle) t.SetRotation(angle * kRadToDeg);
    b->pose = p;
    b->angle = angle;
    b->transformCount = t.changeCount();
  }
}

void Physics::Impl::Step(float dt) {
  Sync();
  if (!(dt > 0) || !Finite(dt)) return;
  HoldFrozenAxes();
  world.Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  triggers.Update(world, shapes);
}

}  // namespace sky
