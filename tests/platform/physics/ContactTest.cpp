// Contact notifications: collision start with its world points, trigger
// entries once per entry for every kind of body, delivered after the step to
// what still takes part.

#include "PhysicsWorld.h"
#include "platform/time/Time.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Contacts = PhysicsWorld;

TEST_F(Contacts, ABoxLandingOnABoxReportsPointsOnTheTopFace) {
  GameObject& ground = Box("Ground", {0, 0}, {4, 1}, BodyType::Static);  // top face at y = 0.5
  GameObject& crate = Box("Crate", {0.3f, 2}, {1, 1}, BodyType::Dynamic);
  ASSERT_GT(StepsUntil([&] { return !Heard(crate).collisions.empty(); }), 0);

  for (GameObject* receiver : {&crate, &ground}) {
    const auto& heard = Heard(*receiver).collisions;
    ASSERT_EQ(heard.size(), 1u) << receiver->name();
    EXPECT_EQ(heard[0].other, receiver == &crate ? "Ground" : "Crate");
    ASSERT_EQ(heard[0].contactCount, 2);
    float xs[2];
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(heard[0].contacts[i].y, 0.5f, 0.03f);
      xs[i] = heard[0].contacts[i].x;
    }
    // The two corners of the crate's bottom face.
    EXPECT_NEAR(std::min(xs[0], xs[1]), -0.2f, 0.03f);
    EXPECT_NEAR(std::max(xs[0], xs[1]), 0.8f, 0.03f);
  }
  // Resting on it is no new start; the crate has come to rest on the face.
  Steps(150);
  EXPECT_EQ(Heard(crate).collisions.size(), 1u);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
}

TEST_F(Contacts, TriggerEnteredFiresOncePerEntry) {
  // A static zone and a static box moved by code: no Box2D contact exists
  // between them, the game still needs the entry.
  GameObject& zone = Box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject& tower = Box("Tower", {5, 0}, {1, 1}, BodyType::Static);
  const float path[] = {5, 3, 1, 0, -0.5f, 0.5f, 3, 5, 0.8f, 0.8f};  // in, stay, out, in again
  const size_t expected[] = {0, 0, 1, 1, 1, 1, 1, 1, 2, 2};
  for (int i = 0; i < 10; ++i) {
    tower.transform().SetPosition({path[i], 0, 0});
    Steps(1);
    EXPECT_EQ(Heard(zone).triggers.size(), expected[i]) << "step " << i;
    EXPECT_EQ(Heard(tower).triggers.size(), expected[i]) << "step " << i;
  }
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("Tower", "Tower"));
  EXPECT_THAT(Heard(tower).triggers, ElementsAre("Zone", "Zone"));
  EXPECT_THAT(Heard(tower).collisions, IsEmpty());
}

TEST_F(Contacts, AZoneRidingWithTheCameraSeesEveryKindOfBodyComeIn) {
  const std::optional<BodyType> kinds[] = {std::nullopt, BodyType::Static, BodyType::Kinematic, BodyType::Dynamic};
  GameObject& camera = engine().CreateObject("Camera");
  GameObject& spawn = Box("Spawn", {4, 0}, {1, 6}, std::nullopt, true, &camera);
  for (int i = 0; i < 4; ++i) {
    GameObject& tower = Box("Tower" + std::to_string(i), {10.0f + 3 * i, 0}, {1, 4}, kinds[i]);
    if (kinds[i] == BodyType::Dynamic) BodyOf(tower).gravityScale = 0;
  }
  // The camera scrolls right; each tower is met once as the zone passes it.
  for (int step = 0; step < 100; ++step) {
    camera.transform().SetPosition({step * 0.25f, 0, -10});
    Steps(1);
  }
  EXPECT_THAT(Heard(spawn).triggers, ElementsAre("Tower0", "Tower1", "Tower2", "Tower3"));
  for (int i = 0; i < 4; ++i) {
    GameObject& tower = *engine().Find("Tower" + std::to_string(i));
    EXPECT_THAT(Heard(tower).triggers, ElementsAre("Spawn")) << i;
  }
}

TEST_F(Contacts, ADynamicBodyFallingThroughAZoneEntersItOnce) {
  GameObject& zone = Box("Zone", {0, 0}, {3, 1}, BodyType::Kinematic, true);
  GameObject& ball = Box("Ball", {0, 3}, {0.5f, 0.5f}, BodyType::Dynamic);
  Steps(80);
  EXPECT_LT(ball.transform().position().y, -2.0f);  // passed through, unhindered
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("Ball"));
  EXPECT_THAT(Heard(ball).triggers, ElementsAre("Zone"));
  EXPECT_THAT(Heard(ball).collisions, IsEmpty());
}

TEST_F(Contacts, ShapesOfOneBodyNeverPairAndChildShapesReportToTheirBody) {
  GameObject& player = Box("Player", {0, 3}, {1, 1}, BodyType::Dynamic);
  Box("Feet", {0, -0.5f}, {0.8f, 0.4f}, std::nullopt, true, &player);  // overlaps its own body's box
  GameObject& ground = Box("Ground", {0, 0}, {6, 1}, BodyType::Static);
  Steps(120);
  EXPECT_THAT(Heard(player).triggers, ElementsAre("Ground"));  // from its child zone, not from itself
  EXPECT_THAT(Heard(*engine().Find("Feet")).triggers, ElementsAre("Ground"));
  EXPECT_THAT(Heard(ground).triggers, ElementsAre("Feet"));
  ASSERT_EQ(Heard(player).collisions.size(), 1u);
}

TEST_F(Contacts, ShapesOfOneObjectWithNoBodyNeverPairEither) {
  GameObject& tower = Box("Tower", {0, 0}, {1, 4}, std::nullopt);
  BoxShape& top = tower.AddComponent<BoxShape>();  // a zone on its top, on the same object
  top.size = {2, 1};
  top.offset = {0, 2};
  top.isTrigger = true;
  GameObject& bird = Box("Bird", {0, 2.4f}, {0.5f, 0.5f}, std::nullopt);
  Steps(3);
  EXPECT_THAT(Heard(tower).triggers, ElementsAre("Bird"));
  EXPECT_THAT(Heard(bird).triggers, ElementsAre("Tower"));
}

TEST_F(Contacts, AShapeDisabledDuringDispatchHearsNothingMore) {
  GameObject& a = Box("ZoneA", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject& b = Box("ZoneB", {0.5f, 0}, {2, 2}, std::nullopt, true);
  GameObject& runner = Box("Runner", {9, 0}, {1, 1}, BodyType::Kinematic);
  Heard(runner).disableShapeOnTrigger = true;
  runner.transform().SetPosition({0.2f, 0, 0});  // into both zones in one step
  Steps(1);
  // The zones also overlap each other: that pair is heard in full.
  EXPECT_EQ(Heard(runner).triggers.size(), 1u);
  size_t aHeardRunner = std::count(Heard(a).triggers.begin(), Heard(a).triggers.end(), "Runner");
  size_t bHeardRunner = std::count(Heard(b).triggers.begin(), Heard(b).triggers.end(), "Runner");
  EXPECT_EQ(aHeardRunner + bHeardRunner, 1u);
  EXPECT_THAT(RayNames({0.2f, -5}, {0, 1}, 10), ElementsAre("ZoneA", "ZoneB"));
}

TEST_F(Contacts, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
  Box("Ground", {0, 0}, {4, 1}, BodyType::Static);
  GameObject& crate = Box("Crate", {0, 1.5f}, {1, 1}, BodyType::Dynamic);
  Heard(crate).throwOnCollision = true;
  auto& second = crate.AddComponent<Listener>();
  ASSERT_GT(StepsUntil([&] { return !second.collisions.empty(); }), 0);
  EXPECT_EQ(Heard(crate).collisions.size(), 1u);
  bool logged = false;
  for (const std::string& line : LogLines())
    logged |= line.find("Crate") != std::string::npos && line.find("OnCollisionStart") != std::string::npos &&
              line.find("listener failed on purpose") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Pairs of shapes that stay as they are keep their state without being
// tested again; every way a still shape can change still counts.
TEST_F(Contacts, StillShapesKeepTheirStayAndEveryChangeIsSeen) {
  GameObject& zone = Box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject& ledge = Box("Ledge", {0.5f, 0}, {1, 1}, BodyType::Static);
  Steps(30);
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("Ledge"));  // one entry for a long stay

  BoxShape& shape = *ledge.GetComponent<BoxShape>();
  shape.size = {0.2f, 0.2f};
  shape.offset = {3, 0};  // shrunk and shifted out of the zone, not moved
  Steps(1);
  shape.offset = {0, 0};
  Steps(1);
  EXPECT_EQ(Heard(zone).triggers.size(), 2u);

  shape.SetEnabled(false);
  Steps(1);
  shape.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Heard(zone).triggers.size(), 3u);

  // A shape made inside a still zone enters it at once.
  Box("Late", {-0.5f, 0}, {0.5f, 0.5f}, BodyType::Static);
  Steps(1);
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("Ledge", "Ledge", "Ledge", "Late"));
  Steps(20);
  EXPECT_EQ(Heard(zone).triggers.size(), 4u);
}

TEST_F(Contacts, HiddenObjectsTakeNoPart) {
  GameObject& zone = Box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject& ground = Box("Ground", {0, -3}, {6, 1}, BodyType::Static);
  GameObject& crate = Box("Crate", {0, 0}, {1, 1}, BodyType::Dynamic);
  crate.SetActive(false);
  Steps(60);
  EXPECT_EQ(crate.transform().position(), (Vec3{0, 0, 0}));  // did not fall
  EXPECT_THAT(Heard(zone).triggers, IsEmpty());

  // Shown again it falls from where it is and is seen by the zone it starts in.
  crate.SetActive(true);
  Steps(60);
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("Crate"));
  EXPECT_EQ(Heard(ground).collisions.size(), 1u);
  EXPECT_NEAR(crate.transform().position().y, -2.0f, 0.02f);

  // Hiding the zone ends the stay; showing it over the crate is a new entry.
  zone.transform().SetPosition({0, -1.2f, 0});
  Steps(1);
  EXPECT_EQ(Heard(zone).triggers.size(), 2u);
  zone.SetActive(false);
  Steps(1);
  zone.SetActive(true);
  Steps(1);
  EXPECT_EQ(Heard(zone).triggers.size(), 3u);
}

TEST_F(Contacts, NotificationsWaitForDispatchAndGoOnlyToEnabledComponents) {
  GameObject& zone = Box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject& rock = Box("Rock", {0, 0}, {1, 1}, BodyType::Static);
  auto& quiet = rock.AddComponent<Listener>();
  quiet.SetEnabled(false);
  physics().Step(Time::kPhysicsStep);
  EXPECT_THAT(Heard(zone).triggers, IsEmpty());  // recorded, not yet delivered
  physics().DispatchNotifications();
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("Rock"));
  EXPECT_THAT(Heard(rock).triggers, ElementsAre("Zone"));
  EXPECT_THAT(quiet.triggers, IsEmpty());
  physics().DispatchNotifications();
  EXPECT_EQ(Heard(zone).triggers.size(), 1u);
}

// A receiver that destroys the object of the shape it meets.
struct Destroyer : Component {
  void OnTriggerEntered(BoxShape& other) override { engine().Destroy(other.gameObject()); }
};

TEST_F(Contacts, DestroyingAnObjectDuringDispatchIsSafe) {
  registry_.Add<Destroyer>("Destroyer");
  GameObject& zone = Box("Zone", {0, 0}, {4, 2}, std::nullopt, true);
  GameObject& first = Box("First", {-1, 0}, {1, 1}, BodyType::Static);
  GameObject& second = Box("Second", {1, 0}, {1, 1}, BodyType::Static);
  zone.AddComponent<Destroyer>();
  Steps(1);
  // Destroyed objects stay until the end of the frame but hear nothing more.
  EXPECT_THAT(Heard(zone).triggers, ElementsAre("First", "Second"));
  EXPECT_THAT(Heard(first).triggers, IsEmpty());
  EXPECT_THAT(Heard(second).triggers, IsEmpty());
  EXPECT_THAT(RayNames({-3, 0}, {1, 0}, 6), ElementsAre("Zone"));
  engine().Frame(Time::kPhysicsStep);
  EXPECT_EQ(engine().Find("First"), nullptr);
  EXPECT_EQ(engine().Find("Second"), nullptr);
  EXPECT_THAT(RayNames({-3, 0}, {1, 0}, 6), ElementsAre("Zone"));
}

}  // namespace
}  // namespace sky::test
