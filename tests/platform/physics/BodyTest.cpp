// Bodies: forces, impulses, gravity scale, drag, frozen axes, following the
// object, writing the pose back; and two runs of one scene are identical.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "PhysicsWorld.h"
#include "platform/time/Time.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;
constexpr float kDt = Time::kPhysicsStep;

class Bodies : public PhysicsWorld {
 protected:
  // A dynamic box floating free: no gravity, no drag.
  GameObject& Floater(const char* name, float mass) {
    // Box makes the body with its usual values; the fields are changed afterwards and count from
    // the next physics call on.
    GameObject& o = Box(name, {0, 0}, {1, 1}, BodyType::Dynamic);
    Body& b = BodyOf(o);
    b.gravityScale = 0;
    b.mass = mass;
    b.angularDrag = 0;
    return o;
  }
};

// With mass 2 and a step of 0.02 s the force (10, -4) gives a velocity of (0.1, -0.04). The five
// further steps must leave it exactly equal, as neither gravity nor drag works on the floater and
// the force is used up.
TEST_F(Bodies, AForceActsOverTheNextStepOnly) {
  Body& body = BodyOf(Floater("Floater", 2));
  body.AddForce({10, -4});
  EXPECT_EQ(body.velocity(), (Vec2{}));  // nothing before the step
  Steps(1);
  EXPECT_NEAR(body.velocity().x, 10 / 2.0f * kDt, 1e-6f);
  EXPECT_NEAR(body.velocity().y, -4 / 2.0f * kDt, 1e-6f);
  Vec2 after = body.velocity();
  Steps(5);
  EXPECT_EQ(body.velocity(), after);
}

TEST_F(Bodies, AnImpulseChangesVelocityAtOnceEvenAfterALongRest) {
  Box("Ground", {0, 0}, {10, 1}, BodyType::Static);
  // The ground's top is at 0.5, so the crate drops 0.1 and comes to rest with its centre at about
  // 1.0.
  GameObject& crate = Box("Crate", {0, 1.1f}, {1, 1}, BodyType::Dynamic);
  Body& body = BodyOf(crate);
  body.mass = 4;
  Steps(250);  // five seconds at rest: long enough for Box2D to put it to sleep
  // Divided by the mass of 4 this is a change of (0.5, 2), readable before any step is run.
  body.AddImpulse({2, 8});
  EXPECT_NEAR(body.velocity().x, 0.5f, 1e-5f);
  EXPECT_NEAR(body.velocity().y, 2.0f, 1e-5f);
  float y = crate.transform().position().y;
  Steps(1);
  // One step at nearly 2 units a second lifts the crate by about 0.036; a body still asleep would
  // not move at all.
  EXPECT_GT(crate.transform().position().y, y + 0.03f);

  // A gravity change reaches a body that has rested a while, too.
  Steps(250);
  body.SetGravityScale(-1);
  Steps(10);
  // The crate has come back down to about 1.0 by now, so it passes 1.1 only by rising under the
  // reversed gravity.
  EXPECT_GT(crate.transform().position().y, 1.1f);
}

// A sleeping body is not simulated, so every way of taking its support away has to wake it, or it
// would hang in the air.
TEST_F(Bodies, ARestingBodyWakesWhenCodeChangesWhatHoldsItUp) {
  struct Case {
    const char* what;
    std::optional<BodyType> floorBody;
    std::function<void(Engine&, GameObject&)> change;
  };
  // An empty `floorBody` makes a floor that is a shape without a body, which is a separate path to
  // the same result. In the shrunk case the offset counts as well: the shape then spans x 2.9 to
  // 3.1, clear of the crate at -0.5 to 0.5.
  const Case cases[] = {
      {"shape disabled", BodyType::Static, [](Engine&, GameObject& f) { ShapeOf(f).SetEnabled(false); }},
      {"object hidden", std::nullopt, [](Engine&, GameObject& f) { f.SetActive(false); }},
      {"body disabled", BodyType::Kinematic, [](Engine&, GameObject& f) { BodyOf(f).SetEnabled(false); }},
      {"destroyed", BodyType::Static,
       [](Engine& e, GameObject& f) {
         // The frame after Destroy has zero length, so the removal gets a frame to go through
         // while no game time passes.
         e.Destroy(f);
         e.Frame(0);
       }},
      {"moved away", BodyType::Static, [](Engine&, GameObject& f) { f.transform().SetPosition({10, 0, 0}); }},
      {"moved away, no body", std::nullopt, [](Engine&, GameObject& f) { f.transform().SetPosition({0, -3, 0}); }},
      {"shrunk", BodyType::Static, [](Engine&, GameObject& f) { ShapeOf(f).size = {0.2f, 1}; ShapeOf(f).offset = {3, 0}; }},
      {"tilted", BodyType::Static, [](Engine&, GameObject& f) { f.transform().SetRotation(35); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts in an empty engine. Replacing it destroys the old one, so references to
    // objects of the previous case must not be used after this.
    engine_ = std::make_unique<Engine>(registry_, SKYSWING_SOURCE_DIR "/tests/platform/physics");
    GameObject& floor = Box("Floor", {0, 0}, {4, 1}, c.floorBody);
    GameObject& crate = Box("Crate", {0, 1.1f}, {1, 1}, BodyType::Dynamic);
    Steps(150);  // three seconds at rest: asleep
    Vec3 rest = crate.transform().position();
    c.change(engine(), floor);
    // The 40 steps are 0.8 s, time to fall about 3 units, far beyond the half unit asked for.
    Steps(40);
    Vec3 now = crate.transform().position();
    EXPECT_GT(Distance(now, rest), 0.5f);
  }
}

TEST_F(Bodies, ARestingBodyWakesWhenSomethingIsPutIntoIt) {
  struct Case {
    const char* what;
    std::optional<BodyType> pusherBody;
    Vec2 pusherAt;
    // `before` runs ahead of the rest and can keep the pusher out while the crate falls asleep;
    // `change` then brings it in.
    std::function<void(GameObject&)> before, change;
  };
  auto nothing = [](GameObject&) {};
  // Each case ends with the pusher's right edge at -0.2, while the crate's left edge is at -0.5:
  // an overlap of 0.3. Grown gets there by width: -1.5 + 2.6 / 2 = -0.2. At height 1.1 the pusher
  // clears the floor's top at 0.5.
  const Case cases[] = {
      {"moved in", std::nullopt, {-3, 1.1f}, nothing,
       [](GameObject& p) { p.transform().SetPosition({-0.7f, 1.1f, 0}); }},
      {"moved in, static body", BodyType::Static, {-3, 1.1f}, nothing,
       [](GameObject& p) { p.transform().SetPosition({-0.7f, 1.1f, 0}); }},
      {"shown", BodyType::Static, {-0.7f, 1.1f}, [](GameObject& p) { p.SetActive(false); },
       [](GameObject& p) { p.SetActive(true); }},
      {"shape enabled", std::nullopt, {-0.7f, 1.1f}, [](GameObject& p) { ShapeOf(p).SetEnabled(false); },
       [](GameObject& p) { ShapeOf(p).SetEnabled(true); }},
      {"body enabled", BodyType::Static, {-0.7f, 1.1f}, [](GameObject& p) { BodyOf(p).SetEnabled(false); },
       [](GameObject& p) { BodyOf(p).SetEnabled(true); }},
      {"grown", std::nullopt, {-1.5f, 1.1f}, nothing, [](GameObject& p) { ShapeOf(p).size = {2.6f, 1}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_ = std::make_unique<Engine>(registry_, SKYSWING_SOURCE_DIR "/tests/platform/physics");
    Box("Floor", {0, 0}, {8, 1}, BodyType::Static);
    GameObject& crate = Box("Crate", {0, 1.1f}, {1, 1}, BodyType::Dynamic);
    GameObject& pusher = Box("Pusher", c.pusherAt, {1, 1}, c.pusherBody);
    c.before(pusher);
    Steps(150);  // asleep
    float x = crate.transform().position().x;
    c.change(pusher);
    Steps(20);
    // Sideways is the shortest way out of the overlap, 0.3 against about 0.9 upwards, so the crate
    // is shoved to the right by more than 0.2.
    EXPECT_GT(crate.transform().position().x, x + 0.2f);
    std::vector<std::string> met;
    for (const auto& hit : Heard(crate).collisions) met.push_back(hit.other);
    // The meeting must be reported to the crate, and once only, although the two may stay in touch
    // over several steps.
    EXPECT_EQ(std::count(met.begin(), met.end(), "Pusher"), 1);
  }
}

// The rider is asleep on the lift when the lift gets its velocity, so setting it has to wake what
// rests on top. In 20 steps of 0.02 s at 1 unit a second both rise by 0.4.
TEST_F(Bodies, ARiderGoesUpWithALiftThatStartsMoving) {
  GameObject& lift = Box("Lift", {0, 0}, {1.5f, 0.2f}, BodyType::Kinematic);
  GameObject& rider = Box("Rider", {0, 0.4f}, {0.5f, 0.5f}, BodyType::Dynamic);
  Steps(150);
  float y = rider.transform().position().y;
  BodyOf(lift).SetVelocity({0, 1});
  Steps(20);
  EXPECT_NEAR(rider.transform().position().y, y + 20 * kDt, 0.05f);
}

TEST_F(Bodies, GravityScaleAndDragShapeTheFall) {
  struct Case {
    float gravityScale, linearDrag;
  };
  const Case cases[] = {{1, 0}, {0, 0}, {2, 0}, {0.5f, 0}, {1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gravity scale " << c.gravityScale << ", drag " << c.linearDrag);
    GameObject& o = Box("Faller", {0, 0}, {1, 1}, BodyType::Dynamic);
    Body& b = BodyOf(o);
    b.gravityScale = c.gravityScale;
    b.linearDrag = c.linearDrag;
    EXPECT_EQ(physics().gravity(), (Vec2{0, -9.81f}));
    // Box2D's damping: each step the velocity is divided by 1 + dt * drag.
    float v = 0;
    // Gravity is added before the division. With scale 1 and drag 3 the first step gives -0.1962 /
    // 1.06 = -0.185; with no drag 25 steps add up to -4.905.
    for (int i = 0; i < 25; ++i) v = (v - 9.81f * c.gravityScale * kDt) / (1 + kDt * c.linearDrag);
    Steps(25);
    EXPECT_NEAR(b.velocity().y, v, 1e-4f);
    // The cases share one engine here and each box starts at the same place, so a faller left
    // active could collide with the next.
    o.SetActive(false);  // out of the way of the next case
  }
}

TEST_F(Bodies, FrozenAxesStayFrozen) {
  struct Case {
    bool x, y, rotation;
  };
  // Every mix of one or two frozen axes; none frozen and all three frozen are left out.
  const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true},
                        {true, false, true},  {true, true, false},  {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "freeze x " << c.x << " y " << c.y << " rotation " << c.rotation);
    engine_ = std::make_unique<Engine>(registry_, SKYSWING_SOURCE_DIR "/tests/platform/physics");
    // A slope it would slide down and tumble off, and a blow from the side, off centre.
    GameObject& slope = Box("Slope", {0, 0}, {8, 1}, BodyType::Static);
    slope.transform().SetRotation(-25);
    GameObject& crate = Box("Crate", {-1, 2.5f}, {1, 1}, BodyType::Dynamic);
    GameObject& hammer = Box("Hammer", {-4, 2.8f}, {1, 1}, BodyType::Dynamic);
    // Without gravity the hammer flies level, its centre 0.3 above the crate's starting height,
    // which makes the blow off centre.
    BodyOf(hammer).gravityScale = 0;
    BodyOf(hammer).SetVelocity({12, 0});
    Body& body = BodyOf(crate);
    // Set before the velocity, so that SetVelocity has to drop the frozen part: with x frozen (3,
    // 4) becomes (0, 4).
    body.SetConstraints(c.x, c.y, c.rotation);
    body.SetVelocity({3, 4});
    EXPECT_EQ(body.velocity().x, c.x ? 0 : 3);
    EXPECT_EQ(body.velocity().y, c.y ? 0 : 4);
    body.AddImpulse({1, 1});
    // The impulse must leave a frozen x at exactly 0 and a free one moving.
    EXPECT_EQ(body.velocity().x == 0, c.x);
    Vec3 start = crate.transform().position();
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      Vec3 p = crate.transform().position();
      if (c.x) {
        // Compared for equality, without a tolerance, after each step: even a tiny creep out of
        // contact solving would fail here.
        ASSERT_EQ(p.x, start.x) << "step " << i;
      }
      if (c.y) {
        ASSERT_EQ(p.y, start.y) << "step " << i;
      }
      if (c.rotation) {
        ASSERT_EQ(crate.transform().rotation(), 0) << "step " << i;
      }
    }
    Vec3 end = crate.transform().position();
    // The free ones did move.
    if (!c.x) {
      EXPECT_NE(end.x, start.x);
    }
    if (!c.y) {
      EXPECT_NE(end.y, start.y);
    }
    // When x and y are both frozen no turn is asked for, though rotation is free.
    if (!c.rotation && !(c.x && c.y)) {
      EXPECT_NE(crate.transform().rotation(), 0);
    }
  }
  // Clearing the constraints lets it go.
  Body& body = BodyOf(*engine().Find("Crate"));
  // This is the crate of the last case, whose engine is still alive: y and rotation were frozen,
  // so falling shows that they were released.
  body.ClearConstraints();
  Vec3 before = body.transform().position();
  Steps(20);
  EXPECT_LT(body.transform().position().y, before.y);
}

TEST_F(Bodies, BodiesFollowTheirObjectAndMovingOnesWriteTheirPoseBack) {
  GameObject& crate = Box("Crate", {0, 5}, {1, 1}, BodyType::Dynamic);
  GameObject& lift = Box("Lift", {5, 0}, {2, 0.5f}, BodyType::Kinematic);
  GameObject& wall = Box("Wall", {-5, 0}, {1, 4}, BodyType::Static);
  BodyOf(lift).SetVelocity({0, 1});
  Steps(10);
  // Moving bodies write back after each step.
  EXPECT_EQ(crate.transform().position().xy(), BodyOf(crate).position());
  EXPECT_LT(crate.transform().position().y, 5);
  // A kinematic body moves by its velocity alone: 10 steps of 0.02 s at 1 unit a second are 0.2,
  // with no fall.
  EXPECT_NEAR(lift.transform().position().y, 10 * kDt, 1e-5f);
  EXPECT_EQ(wall.transform().position(), (Vec3{-5, 0, 0}));

  // Code moves each of them: the bodies follow.
  crate.transform().SetPosition({20, 20, 0});
  crate.transform().SetRotation(30);
  wall.transform().SetPosition({-6, 1, 0});
  lift.transform().SetPosition({5, -3, 0});
  EXPECT_EQ(BodyOf(crate).position(), (Vec2{20, 20}));  // at once, for the next physics call
  Steps(1);
  // Only x is compared, as the dynamic crate has already begun to fall from 20.
  EXPECT_NEAR(crate.transform().position().x, 20, 1e-5f);
  EXPECT_NEAR(crate.transform().rotation(), 30, 1e-3f);
  EXPECT_EQ(BodyOf(wall).position(), (Vec2{-6, 1}));
  // Being moved by code does not take the lift's velocity away: one step later it is at -3 + 0.02
  // = -2.98.
  EXPECT_NEAR(lift.transform().position().y, -3 + kDt, 1e-5f);
}

TEST_F(Bodies, ShapesHangOnTheNearestBodyAboveThem) {
  GameObject& crate = Box("Crate", {0, 5}, {1, 1}, BodyType::Dynamic);
  // The lid's position is relative to its parent, so its centre is 1 above the crate's.
  GameObject& lid = Box("Lid", {0, 1}, {1, 0.5f}, std::nullopt, false, &crate);
  GameObject& tag = Box("Tag", {3, 5}, {0.5f, 0.5f}, std::nullopt);
  EXPECT_EQ(ShapeOf(lid).attachedBody(), &BodyOf(crate));
  EXPECT_EQ(ShapeOf(tag).attachedBody(), nullptr);
  // A change of parent has to move the shape over to the new parent's body, with no step in
  // between.
  tag.transform().SetParent(&crate.transform(), true);  // keeps its place, 3 to the right
  EXPECT_EQ(ShapeOf(tag).attachedBody(), &BodyOf(crate));

  // The mass is the body's, however many boxes it is made of.
  BodyOf(crate).mass = 2;
  // Crate, lid and tag together weigh 2, so the impulse of 3 gives 3 / 2 = 1.5.
  BodyOf(crate).AddImpulse({0, 3});
  EXPECT_NEAR(BodyOf(crate).velocity().y, 1.5f, 1e-5f);

  Steps(30);
  float y = crate.transform().position().y;
  EXPECT_LT(y, 5);
  // The tag has to fall with the crate although it stands 3 to its side. Its top is half its
  // height above its centre, y + 0.25, and the lid's below is y + 1 + 0.25.
  ASSERT_THAT(RayNames({3, 10}, {0, -1}, 20), ElementsAre("Tag"));
  EXPECT_NEAR(hits_[0].distance, 10 - (y + 0.25f), 1e-3f);
  // Hits come nearest first, so the lid on top precedes the crate.
  ASSERT_THAT(RayNames({0, 10}, {0, -1}, 20), ElementsAre("Lid", "Crate"));
  EXPECT_NEAR(hits_[0].distance, 10 - (y + 1.25f), 1e-3f);
}

TEST_F(Bodies, OutOfRangeValuesAreLoggedOnceAndNothingBreaks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject& crate = Box("Crate", {0, 2}, {1, 1}, BodyType::Dynamic);
  Box("Ground", {0, 0}, {4, 1}, BodyType::Static);
  Body& body = BodyOf(crate);
  body.mass = -3;
  body.linearDrag = -1;
  body.gravityScale = nan;
  ShapeOf(crate).size = {0, nan};
  Steps(30);
  int lines = 0;
  for (const std::string& line : LogLines()) lines += line.find("Crate") != std::string::npos;
  // One line for each of the four bad settings, mass, drag, gravity scale and size, however many
  // of the 30 steps meet them; the size has two bad parts and still counts once.
  EXPECT_EQ(lines, 4);
  // Made sane again it behaves.
  body.mass = 1;
  body.gravityScale = 1;
  ShapeOf(crate).size = {1, 1};
  Steps(100);
  // Ground top 0.5 plus half the crate's height. The drag is still -1 here, so a bad value left in
  // place must not keep the crate from settling.
  EXPECT_NEAR(crate.transform().position().y, 1, 0.02f);
}

// Sets its body going when the scene starts.
struct Mover : Component {
  Vec2 velocity;
  // The object must have a Body, as the result is used unchecked.
  void OnSceneStart() override { gameObject().GetComponent<Body>()->SetVelocity(velocity); }
};

// A scene file read twice, each in a fresh engine, 150 frames each.
std::vector<float> RunPile() {
  // Declared before the engine, so that it is destroyed after it; the types must be registered
  // before the scene that names them is loaded.
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  registry.Add<Mover>("Mover").Field("velocity", &Mover::velocity);
  Engine engine(registry, SKYSWING_SOURCE_DIR "/tests/platform/physics");
  engine.LoadSceneNow("Pile");
  for (int i = 0; i < 150; ++i) engine.Frame(kDt);
  std::vector<float> state;
  for (const auto& o : engine.objects()) {
    Vec3 p = o->transform().position();
    // Three floats for each object and two more for one with a body, in the engine's object order,
    // so that order is part of what is compared.
    state.insert(state.end(), {p.x, p.y, o->transform().rotation()});
    if (Body* b = o->GetComponent<Body>()) state.insert(state.end(), {b->velocity().x, b->velocity().y});
  }
  return state;
}

TEST(Determinism, TwoRunsOfOneSceneAreBitIdentical) {
  // This test has no fixture, so it silences the log itself.
  SetLogSink(LogSink::None);
  std::vector<float> first = RunPile(), second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Guards against two equal but nearly empty runs: at five floats at most for each object, more
  // than 60 means at least 13 objects.
  ASSERT_GT(first.size(), 60u);
  // Compares bits, not values: 0 and -0 would differ here though == calls them equal. Both sizes
  // were checked first, as this reads the same length from each.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace sky::test
