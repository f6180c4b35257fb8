// Body and BoxShape as scene files write them, and the load errors of their
// fields.

#include "PhysicsWorld.h"

namespace sky::test {
namespace {

using SceneFiles = PhysicsWorld;
using ::testing::HasSubstr;

TEST_F(SceneFiles, EveryFieldReadsUnderItsOwnName) {
  engine().LoadSceneNow("Fields");
  GameObject& player = *engine().Find("Player");
  Body& body = BodyOf(player);
  EXPECT_EQ(body.bodyType, BodyType::Kinematic);
  EXPECT_EQ(body.mass, 2.5f);
  EXPECT_EQ(body.linearDrag, 0.5f);
  EXPECT_EQ(body.angularDrag, 0.25f);
  EXPECT_EQ(body.gravityScale, 0.5f);
  EXPECT_TRUE(body.freezeX);
  EXPECT_FALSE(body.freezeY);
  EXPECT_TRUE(body.freezeRotation);
  BoxShape& shape = ShapeOf(player);
  EXPECT_EQ(shape.size, (Vec2{0.5f, 2}));
  EXPECT_EQ(shape.offset, (Vec2{0, 0.25f}));
  EXPECT_TRUE(shape.isTrigger);
  EXPECT_EQ(shape.attachedBody(), &body);
  EXPECT_EQ(BodyOf(*engine().Find("Tower")).bodyType, BodyType::Static);
  EXPECT_EQ(BodyOf(*engine().Find("Crate")).bodyType, BodyType::Dynamic);
  // Listed before its body, the tower's shape still hangs on it.
  GameObject& tower = *engine().Find("Tower");
  EXPECT_EQ(ShapeOf(tower).size, (Vec2{1, 1}));
  EXPECT_EQ(ShapeOf(tower).attachedBody(), &BodyOf(tower));
  ASSERT_THAT(RayNames({0, 0}, {1, 0}, 10), ::testing::ElementsAre("Tower"));
  EXPECT_EQ(hits_[0].shape, &ShapeOf(tower));

  // And they are in the world: the zone on the player, offset upward.
  physics().RayCastAll({1, -5}, {0, 1}, 10, hits_);
  ASSERT_EQ(hits_.size(), 1u);
  EXPECT_EQ(&hits_[0].object(), &player);
  EXPECT_NEAR(hits_[0].distance, 6.25f, 1e-4f);
}

TEST_F(SceneFiles, BadFieldValuesFailTheLoadNamingTheKey) {
  struct Case {
    const char* scene;
    const char* says;
  };
  const Case cases[] = {
      {"BadBodyName", "wobbly"},
      {"BadBodyNumber", "3"},
      {"BadBodyKind", "bodyType"},
      {"BadShapeField", "size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    try {
      engine().LoadSceneNow(c.scene);
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.scene));
      EXPECT_THAT(e.what(), HasSubstr("Crate"));
      EXPECT_THAT(e.what(), HasSubstr(c.says));
    }
  }
}

}  // namespace
}  // namespace sky::test
