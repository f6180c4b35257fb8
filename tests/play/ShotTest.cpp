// The shot: which hit links, the link's effects and the check it launches,
// and the hold after a shot that found no tower.
#include <gtest/gtest.h>

#include <cmath>

#include "SwingRun.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Scheduler.h"
#include "play/TowerScript.h"

namespace sky::test {
namespace {

// Sees, during the per-frame work of every frame, how many routines wait.
class RoutineWatch : public Component {
 public:
  void OnFrame() override { waitingDuringFrame = static_cast<int>(engine().scheduler().pendingRoutines()); }
  int waitingDuringFrame = -1;
};

RoutineWatch& Watch(SwingRun& run) {
  run.registry().Add<RoutineWatch>("RoutineWatch");
  // Made after the scene, so its per-frame work comes after the character's.
  return run.engine().CreateObject("Watch").AddComponent<RoutineWatch>();
}

TEST(Shot, TheNearerOfTwoTowersIsLinkedAndCheckedOnceAtTheEndOfTheFrame) {
  SwingRun run;
  ThePlayer& p = run.player();
  // A second ledge further along the same ray: the ray from the start meets
  // the first tower's ledge from below, leaves through its top and meets this one.
  GameObject& far = run.engine().Instantiate({"Tower0"}, Scene(5.5f, -4.5f));
  RoutineWatch& watch = Watch(run);
  run.Frames(1);
  run.Down();
  run.Frames(1);
  int solidTowers = 0;
  for (const RayHit& h : p.AllHit)
    if (!h.shape->isTrigger && h.object().GetComponent<TowerScript>()) ++solidTowers;
  ASSERT_EQ(solidTowers, 2) << "the ray crosses both ledges";
  ASSERT_TRUE(p.linked);
  EXPECT_EQ(p.Tower, run.object("Tower1").GetComponent<TowerScript>());
  EXPECT_NE(p.Tower, far.GetComponent<TowerScript>());
  EXPECT_NEAR(p.HitPoint.x, Scene(2.8f, -0.2f).x, 1e-4f);
  EXPECT_NEAR(p.HitPoint.y, Scene(2.8f, -0.2f).y, 1e-4f);
  EXPECT_EQ(p.HitPoint.z, 0.0f);
  EXPECT_EQ(run.audio().Count("Fx/Linked"), 1);
  // One check waited through all of the frame's per-frame work and ran at its end.
  EXPECT_EQ(watch.waitingDuringFrame, 1);
  EXPECT_EQ(run.engine().scheduler().pendingRoutines(), 0u);
  run.Frames(1);
  EXPECT_EQ(watch.waitingDuringFrame, 0) << "no second check";
  // The one check credited the nearer tower with one link, the farther none.
  EXPECT_EQ(p.Tower->LinkedTime, 1);
  EXPECT_EQ(far.GetComponent<TowerScript>()->LinkedTime, 0);
}

TEST(Shot, TheLinkAimsThePullAndPutsAStickAtTheLinkPoint) {
  SwingRun run;
  ThePlayer& p = run.player();
  p.Body->linearDrag = 0;
  run.Place(Scene(0, -3), {3, -2});
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  EXPECT_FLOAT_EQ(p.Body->velocity().x, 3) << "the horizontal speed stays";
  EXPECT_EQ(p.Body->velocity().y, 0.0f);
  EXPECT_NEAR(p.Dir.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(p.Dir.y, std::sqrt(0.5f), 1e-4f);
  EXPECT_EQ(p.PosV2, p.transform().position().xy()) << "where the shot was fired";
  Vec3 s1 = run.object("Stick1").transform().position(), s2 = run.object("Stick2").transform().position();
  EXPECT_TRUE(s1 == p.HitPoint || s2 == p.HitPoint) << "one stick marks the link point";
  EXPECT_NE(s1 == p.HitPoint, s2 == p.HitPoint);
}

TEST(Shot, TheCharactersOwnShapeAndTriggerZonesLinkNothing) {
  struct Case {
    const char* name;
    Vec3 at;
    int hits;  // the own shape, then trigger zones
  };
  const Case cases[] = {
      {"only its own shape", Scene(-14, -3), 1},
      // The second tower's zone lies above its ledge (at size 1: x 9.75..12.25, y 1.7..5.3).
      {"its own shape and a tower's trigger zone it stands in", Scene(10.6f, 3.5f), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Place(c.at);
    run.Frames(1);
    run.Down();
    run.Frames(1);
    ASSERT_EQ(static_cast<int>(p.AllHit.size()), c.hits);
    int own = 0, triggers = 0;
    for (const RayHit& h : p.AllHit) {
      if (h.object().GetComponent<ThePlayer>()) ++own;
      else if (h.shape->isTrigger) ++triggers;
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggers, c.hits - 1);
    EXPECT_FALSE(p.linked);
    EXPECT_EQ(p.Tower, nullptr);
    EXPECT_EQ(run.audio().Count("Fx/Linked"), 0);
    EXPECT_EQ(SwingRun::LogCountStartingWith("TheX "), 1) << "the shot itself happened";
  }
}

TEST(Hold, AfterAMissedFirstShotItDoesNotKill) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Place(Scene(-14, -3));  // nothing up and forward from here
  run.Down();
  run.Frames(30);
  EXPECT_FALSE(p.linked);
  EXPECT_FALSE(p.Lower);
  EXPECT_FALSE(p.Dead);
  EXPECT_EQ(SwingRun::LogCount("Key With Not Linked"), 0);
  EXPECT_EQ(run.audio().Count("Fx/NotLinked"), 0);
}

TEST(Hold, AfterAMissThatFollowsAReleaseBelowTheLinkPointItKills) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(5);  // linked and pulled, still below the link point
  run.Up();
  run.Frames(1);
  ASSERT_FALSE(p.linked);
  ASSERT_TRUE(p.Lower) << "the swing ended below its link point";
  run.Place(Scene(-14, -3));  // nothing up and forward from here
  run.Down();
  run.Frames(1);  // the shot misses
  ASSERT_FALSE(p.linked);
  ASSERT_FALSE(p.Dead);
  run.Frames(1);  // held
  EXPECT_TRUE(p.Dead);
  EXPECT_EQ(SwingRun::LogCount("Key With Not Linked"), 1);
  EXPECT_EQ(run.audio().Count("Fx/NotLinked"), 1);
  EXPECT_EQ(SwingRun::LogCount("Killed"), 1);
  // The web is drawn to its full length toward (1, 1) from where it died.
  Vec3 diedAt = p.transform().position();
  EXPECT_NEAR(p.HitPoint.x, diedAt.x + p.Maxlong / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(p.HitPoint.y, diedAt.y + p.Maxlong / std::sqrt(2.0f), 1e-4f);
  EXPECT_EQ(p.HitPoint.z, 0.0f);
  EXPECT_EQ(p.p2, p.HitPoint);
  EXPECT_EQ(p.WebLine->startWidth, 0.05f);
  run.Frames(1);
  EXPECT_EQ(p.WebLine->points.back(), p.HitPoint) << "the far end stays at the full-length point";
  EXPECT_EQ(p.WebLine->points.front(), p.transform().position() + p.Adds) << "from the hand";
}

}  // namespace
}  // namespace sky::test
