// Ray casts: every shape met, nearest first, trigger zones included, the
// start shape at distance 0, and nothing that takes no part.

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsWorld.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using RayCast = PhysicsWorld;

TEST_F(RayCast, ReportsEveryShapeInDistanceOrderTriggersIncluded) {
  // Made out of order, of every kind, so neither creation nor kind decides the order.
  Box("Far", {9, 0}, {1, 1}, BodyType::Dynamic);
  Box("Zone", {6, 0}, {2, 2}, std::nullopt, true);
  Box("Near", {3, 0}, {1, 1}, BodyType::Static);
  Box("Mid", {4.5f, 0.4f}, {1, 1}, BodyType::Kinematic);
  Box("Above", {6, 3}, {1, 1}, BodyType::Static);  // off the ray

  EXPECT_THAT(RayNames({0, 0}, {1, 0}, 20), ElementsAre("Near", "Mid", "Zone", "Far"));
  ASSERT_EQ(hits_.size(), 4u);
  const float expected[] = {2.5f, 4.0f, 5.0f, 8.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(hits_[i].distance, expected[i], 1e-4f) << i;
    EXPECT_NEAR(hits_[i].point.x, expected[i], 1e-4f) << i;
    EXPECT_NEAR(hits_[i].point.y, 0, 1e-6f) << i;
    EXPECT_NEAR(hits_[i].normal.x, -1, 1e-6f) << i;
  }
  // The segment ends where it ends, and a slanted direction is normalised.
  EXPECT_THAT(RayNames({0, 0}, {1, 0}, 5.5f), ElementsAre("Near", "Mid", "Zone"));
  ASSERT_THAT(RayNames({6, -5}, {0, 7}, 20), ElementsAre("Zone", "Above"));
  EXPECT_NEAR(hits_[0].distance, 4, 1e-4f);
}

TEST_F(RayCast, TheShapeTheRayStartsInComesFirstAtDistanceZero) {
  Box("Inside", {0, 0}, {4, 4}, BodyType::Static);
  Box("Zone", {0.5f, 0}, {3, 3}, std::nullopt, true);
  Box("Beyond", {5, 0}, {1, 1}, BodyType::Static);

  ASSERT_THAT(RayNames({0.2f, 0.1f}, {1, 0}, 10), ElementsAre("Inside", "Zone", "Beyond"));
  EXPECT_EQ(hits_[0].distance, 0);
  EXPECT_EQ(hits_[1].distance, 0);
  EXPECT_EQ(hits_[0].point, (Vec2{0.2f, 0.1f}));
  EXPECT_EQ(hits_[0].normal, (Vec2{}));
  EXPECT_NEAR(hits_[2].distance, 4.3f, 1e-4f);
  // Reported once, not again where the ray leaves it.
  ASSERT_THAT(RayNames({-1.5f, 0}, {1, 0}, 10), ElementsAre("Inside", "Zone", "Beyond"));
  EXPECT_NEAR(hits_[1].distance, 0.5f, 1e-4f);
}

TEST_F(RayCast, ShapesThatTakeNoPartAreNeverHit) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> off, on;
  };
  const Case cases[] = {
      {"shape disabled", [](GameObject& o) { ShapeOf(o).SetEnabled(false); },
       [](GameObject& o) { ShapeOf(o).SetEnabled(true); }},
      {"object hidden", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); }},
      {"body disabled", [](GameObject& o) { BodyOf(o).SetEnabled(false); },
       [](GameObject& o) { BodyOf(o).SetEnabled(true); }},
  };
  GameObject& target = Box("Target", {3, 0}, {1, 1}, BodyType::Kinematic);
  Box("Wall", {6, 0}, {1, 1}, BodyType::Static);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.off(target);
    // Both right after the change and after a step.
    EXPECT_THAT(RayNames({0, 0}, {1, 0}, 10), ElementsAre("Wall"));
    EXPECT_THAT(RayNames({3, 0}, {1, 0}, 10), ElementsAre("Wall"));  // not even as the start shape
    Steps(1);
    EXPECT_THAT(RayNames({0, 0}, {1, 0}, 10), ElementsAre("Wall"));
    c.on(target);
    EXPECT_THAT(RayNames({0, 0}, {1, 0}, 10), ElementsAre("Target", "Wall"));
  }
}

TEST_F(RayCast, DegenerateRaysMeetNothing) {
  Box("Around", {0, 0}, {10, 10}, BodyType::Static);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec2 origin, direction;
    float length;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, 0},        {{0, 0}, {0, 0}, 5},    {{0, 0}, {1, 0}, -2},
      {{0, 0}, {nan, 0}, 5},      {{nan, 0}, {1, 0}, 5},  {{0, 0}, {1, 0}, nan},
      {{1e7f, 0}, {1, 0}, 1e-4f},  // too short to leave its start in floats
  };
  for (const Case& c : cases) {
    hits_.resize(3);
    EXPECT_EQ(physics().RayCastAll(c.origin, c.direction, c.length, hits_), 0);
    EXPECT_TRUE(hits_.empty());
  }
}

TEST_F(RayCast, SeesShapesWhereCodeJustPutThem) {
  // A shape with no body of its own, on a child of an object that moves (the
  // zones that ride along with the camera), and a static body moved by code.
  GameObject& rig = engine().CreateObject("Rig");
  Box("Zone", {2, 0}, {1, 1}, std::nullopt, true, &rig);
  GameObject& wall = Box("Wall", {5, 0}, {1, 1}, BodyType::Static);
  EXPECT_THAT(RayNames({0, 0}, {1, 0}, 10), ElementsAre("Zone", "Wall"));

  rig.transform().SetPosition({0, 3, 0});
  wall.transform().SetPosition({1, 3, 0});
  EXPECT_THAT(RayNames({0, 0}, {1, 0}, 10), ElementsAre());
  ASSERT_THAT(RayNames({0, 3}, {1, 0}, 10), ElementsAre("Wall", "Zone"));
  EXPECT_NEAR(hits_[1].distance, 1.5f, 1e-4f);
}

TEST_F(RayCast, SizeAndOffsetFollowTheScaleOfTheObjectAndItsParents) {
  GameObject& parent = engine().CreateObject("Parent");
  parent.transform().SetLocalScale({2, 1});
  GameObject& box = Box("Box", {2, 0}, {1, 1}, BodyType::Static, false, &parent);  // at x = 4
  box.transform().SetLocalScale({1.5f, 1});
  ShapeOf(box).offset = {1, 0};  // 3 world units to the right: centre at x = 7, 3 wide
  EXPECT_EQ(ShapeOf(box).worldSize(), (Vec2{3, 1}));
  ASSERT_THAT(RayNames({0, 0}, {1, 0}, 20), ElementsAre("Box"));
  EXPECT_NEAR(hits_[0].distance, 5.5f, 1e-4f);
  EXPECT_THAT(RayNames({0, 0.6f}, {1, 0}, 20), ElementsAre());
}

}  // namespace
}  // namespace sky::test
