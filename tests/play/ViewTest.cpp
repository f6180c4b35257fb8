// The camera follow and the background mover.
#include <gtest/gtest.h>

#include "SwingRun.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "play/BackgroundMove.h"
#include "play/flowPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "run/Manger.h"

namespace sky::test {
namespace {

TEST(Camera, SitsAheadOfTheCharacterByAnAmountForTheScreenShape) {
  struct Case {
    int width, height;
    float add;
  };
  // 1024x768 is 1.33 wide for its height and 1400x1000 is 1.4, so the last case pins the change
  // from 4.5 to 6 between those two shapes.
  const Case cases[] = {{1024, 768, 4.5f}, {1920, 1080, 6}, {1400, 1000, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    SwingRun run({c.width, c.height});
    GameObject& camera = run.object("Camera");
    // Read before any frame has run, so a vertical jump when the components start would show up
    // too.
    float y = camera.transform().position().y;
    run.Place({3, -2}, {5, 0});
    run.Frames(10);
    EXPECT_EQ(camera.GetComponent<flowPlayer>()->Add, c.add);
    Vec3 at = camera.transform().position();
    // The character's place is read after the last frame. At speed 5 and 50 frames a second, a
    // camera trailing by one frame would be about 0.1 off and fail.
    EXPECT_FLOAT_EQ(at.x, run.player().transform().position().x + c.add);
    EXPECT_EQ(at.y, y) << "the camera never moves vertically";
    EXPECT_EQ(at.z, -10.0f);
  }
}

TEST(Background, ScrollsBackAtAFractionOfTheCharactersSpeedOnceReleased) {
  struct Case {
    float vx, moved;  // character speed, background travel over one second
  };
  // With MoveSpeed 0.5, a speed of 10 moves the layer 10 * 0.5 = 5 in one second, against the
  // character's direction.
  const Case cases[] = {{10, -5}, {-10, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    SwingRun run;
    ThePlayer& p = run.player();
    GameObject& layer = run.object("Background");
    layer.GetComponent<BackgroundMove>()->MoveSpeed = 0.5f;
    run.Place({-60, 0}, {c.vx, 0});
    // The expected travel assumes a constant speed; drag would shorten it.
    p.Body->linearDrag = 0;
    float x0 = layer.transform().localPosition().x;
    run.Frames(25);
    EXPECT_EQ(layer.transform().localPosition().x, x0) << "no scrolling before the first release";
    // Set by hand, because a real release also pushes the character forward and would change the
    // speed the travel is worked out from.
    p.FirstTuch = true;
    run.Frames(50);
    EXPECT_NEAR(layer.transform().localPosition().x - x0, c.moved, 1e-3f);
  }
}

TEST(Background, AnImageHandedForwardTwiceEndsFourLengthsOn) {
  SwingRun run;
  run.Frames(1);
  BackgroundMove& mover = *run.object("Background").GetComponent<BackgroundMove>();
  GameObject& image = *mover.Img1;
  ASSERT_EQ(image.name(), "B1");
  Vec3 start = image.transform().position();
  // The second call must start from where the first left the image. Placing it by the other image,
  // which has not moved, would give the same spot twice.
  mover.SheftImg(image);
  mover.SheftImg(image);
  Vec3 end = image.transform().position();
  EXPECT_FLOAT_EQ(end.x, start.x + 4 * mover.ImgLong);
  EXPECT_EQ(end.y, start.y);
  // Unlike y, z is held to 0 and not to its starting value.
  EXPECT_EQ(end.z, 0.0f);
}

TEST(Background, AMissingImageIsReportedAtStart) {
  SwingRun run;
  run.Frames(1);
  // The scene's own layers log nothing, so the count below comes from the new layer alone.
  EXPECT_EQ(SwingRun::LogCount("err"), 0);
  GameObject& layer = run.engine().CreateObject("Layer");
  BackgroundMove& mover = layer.AddComponent<BackgroundMove>();
  // Img2 stays unset, and Img1 has to be in place before the next frame, which starts the
  // component.
  mover.Img1 = run.engine().Find("B1");
  run.Frames(1);
  EXPECT_EQ(SwingRun::LogCount("err"), 1);
}

// A tower's windows are lit by the run's city theme: the scene's towers from
// scene start, a tower laid during the run from the moment it is made (its
// first frame is drawn before any scene start of its own), and the tutorial
// keeps the template's (day) picture whatever the theme.
TEST(Towers, WindowsShowTheCityTheme) {
  struct Case {
    int city;
    bool tutorial;
    const char* suffix;
  };
  // The last two cases differ only in the tutorial flag, so the flag alone must account for the
  // different picture.
  const Case cases[] = {{1, false, ""}, {2, false, "Dusk"}, {3, false, "Night"}, {3, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.city << (c.tutorial ? " tutorial" : ""));
    SwingRun run;
    Manger& manager = *run.object("Manger").GetComponent<Manger>();
    // Both settings go in before the first frame, since the scene's towers take their picture when
    // they start.
    manager.CityChanger = c.city;
    manager.Tranning = c.tutorial;
    run.Frames(1);
    // The windows are part of the column's picture.
    auto windows = [](GameObject& tower) {
      for (GameObject* child : tower.transform().children())
        if (child->name() == "Column") return child->GetComponent<SpriteRenderer>()->picture.name;
      // A tower without the child fails the comparison with a readable name instead of ending in a
      // null dereference.
      return std::string("no column");
    };
    EXPECT_EQ(windows(run.object("Tower1")), std::string("TowerColumn2") + c.suffix) << "Tower1 is of shape 2";
    // No frame runs before the check, so a theme applied only in the tower's first frame would
    // fail here.
    GameObject& laid = run.engine().Instantiate({"Tower3"}, {30, -6, 0});
    EXPECT_EQ(windows(laid), std::string("TowerColumn3") + c.suffix);
    GameObject& small = run.engine().Instantiate({"SmallBuilding1"}, {40, -5, 0});
    // Calling front() on an empty list is undefined, so the test stops here if there is no child.
    ASSERT_FALSE(small.transform().children().empty());
    EXPECT_EQ(small.transform().children().front()->GetComponent<SpriteRenderer>()->picture.name,
              std::string("SmallBuilding1") + c.suffix);
  }
}

}  // namespace
}  // namespace sky::test
