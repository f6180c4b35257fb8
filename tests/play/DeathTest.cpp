// Death: its causes, the hit effects of a tower strike, one death per frame,
// the web hidden a tenth of a second later, and the city colours at start.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "SwingRun.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "run/Manger.h"

namespace sky::test {
namespace {

std::vector<GameObject*> HitEffects(Engine& engine) {
  std::vector<GameObject*> out;
  for (const auto& o : engine.objects())
    if (o->name() == "HitEffect" && !o->destroyed()) out.push_back(o.get());
  return out;
}

// Runs until the character dies; false after `limit` frames.
bool RunUntilDead(SwingRun& run, int limit = 60) {
  for (int i = 0; i < limit && !run.player().Dead; ++i) run.Frames(1);
  return run.player().Dead;
}

TEST(Death, ATowerStrikeFromAnySideKillsWithAHitEffectPerContactPoint) {
  struct Case {
    const char* name;
    Vec3 at;
    Vec2 velocity;
  };
  // The first tower's ledge spans x 2..5, y -0.2..1.2 at size 1.
  const Vec3 low = Scene(1.95f, -0.25f), high = Scene(5.05f, 1.25f);
  const float fast = SceneSpeed(6);
  const Case cases[] = {
      {"its underside", Scene(3.5f, -2), {0, fast}},
      {"its side", Scene(0.5f, 0.5f), {fast, 0}},
      {"its top", Scene(3.5f, 3), {0, -fast}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Place(c.at, c.velocity);
    ASSERT_TRUE(RunUntilDead(run));
    EXPECT_EQ(SwingRun::LogCount("FirstTuch"), 1);
    EXPECT_EQ(run.audio().Count("Fx/Hit"), 1);
    EXPECT_EQ(run.audio().Count("Fx/Fall"), 1);
    EXPECT_FALSE(p.gameObject().GetComponent<BoxShape>()->enabled()) << "no further collisions";
    // Face against face: two contact points, each with its own effect and angle.
    std::vector<GameObject*> effects = HitEffects(run.engine());
    ASSERT_EQ(effects.size(), 2u);
    for (GameObject* e : effects) {
      Vec3 at = e->transform().position();
      EXPECT_EQ(at.z, 0.0f);
      EXPECT_GE(at.x, low.x);
      EXPECT_LE(at.x, high.x);
      EXPECT_GE(at.y, low.y);
      EXPECT_LE(at.y, high.y);
      EXPECT_GE(e->transform().rotation(), -90.0f);
      EXPECT_LE(e->transform().rotation(), 90.0f);
    }
    EXPECT_NE(effects[0]->transform().rotation(), effects[1]->transform().rotation());
    EXPECT_EQ(p.rotation.ZDegrees(), effects[1]->transform().rotation());
    // The effects go; the character falls through everything, the killing
    // zone too (in game time: the continue offer runs at a third of the speed).
    run.GameSeconds(3 * std::sqrt(kSwingScale));
    EXPECT_TRUE(HitEffects(run.engine()).empty());
    EXPECT_LT(p.transform().position().y, Scene(0, -10).y);
    EXPECT_EQ(SwingRun::LogCount("Killed"), 1);
  }
}

TEST(Death, TheKillingZoneKillsWithoutAHitEffect) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Place(Scene(20, -6.5f), {0, SceneSpeed(-4)});
  ASSERT_TRUE(RunUntilDead(run));
  EXPECT_GT(p.transform().position().y, ThePlayer::kFallLimit) << "the zone, not the fall limit";
  EXPECT_EQ(SwingRun::LogCount("FirstTuch"), 0);
  EXPECT_EQ(run.audio().Count("Fx/Hit"), 0);
  EXPECT_TRUE(HitEffects(run.engine()).empty());
  EXPECT_EQ(SwingRun::LogCount("Killed"), 1);
  EXPECT_EQ(SwingRun::LogCount("ConPanel"), 1) << "the run manager is there";
  EXPECT_TRUE(p.WebDone);
  EXPECT_EQ(p.Body->GetGravityScale(), 1.0f);
  EXPECT_FALSE(p.Body->freezeRotation) << "death clears every constraint";
  EXPECT_TRUE(p.Anim->GetBool("Dead"));
}

TEST(Death, TheFallLimitKillsOnlyInFramesWithoutRetraction) {
  struct Case {
    const char* name;
    Vec2 velocity;
    bool dies;
  };
  // Left of the killing zone, below the fall limit, weightless.
  const Case cases[] = {
      {"resting still: the hidden web catches up and the test runs", {0, 0}, true},
      {"moving: the hidden web retracts every frame", {2, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Place({Scene(-110, 0).x, -8.3f}, c.velocity);
    p.Body->linearDrag = 0;
    run.Frames(40);
    EXPECT_EQ(p.Dead, c.dies);
    EXPECT_EQ(SwingRun::LogCount("Killed"), c.dies ? 1 : 0);
  }
}

TEST(Death, TheFallTestRunsWhileLinked) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(2);
  ASSERT_TRUE(p.linked);
  run.Place({Scene(-110, 0).x, -8.3f}, {1, 0});  // moving, but linked: no retraction
  run.Frames(1);
  EXPECT_TRUE(p.Dead);
}

TEST(Death, ASecondCauseInTheSameFrameDoesNothing) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(2);
  ASSERT_TRUE(p.linked);
  p.JumpOver = 2;
  // Inside the killing zone and below the fall limit while linked: the
  // collision kills in the physics step, the fall test in the same frame.
  run.Place({Scene(20, 0).x, -8.3f});
  run.Frames(1);
  ASSERT_TRUE(p.Dead);
  EXPECT_EQ(SwingRun::LogCount("Killed"), 1);
  EXPECT_EQ(SwingRun::LogCount("ConPanel"), 1);
  EXPECT_EQ(run.audio().Count("Fx/Fall"), 1);
  EXPECT_EQ(SwingRun::LogCount("6"), 1) << "the jumps go to challenge 6 once";
  EXPECT_EQ(p.JumpOver, 0);
  run.GameSeconds(0.2f);
  EXPECT_EQ(SwingRun::LogCount("WebLineFalse"), 1);
}

TEST(Death, TheWebIsHiddenATenthOfASecondOfGameTimeLater) {
  struct Case {
    float scale;
    int shownAfter, hiddenAfter;  // frames of 0.02 s after the death
  };
  const Case cases[] = {{1.0f, 4, 6}, {0.33f, 13, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Down();
    run.Frames(3);
    ASSERT_TRUE(p.linked);
    p.Killed();
    // The death opened the continue offer at its own speed; the delay must
    // hold in game time at any speed.
    run.engine().time().SetTimeScale(c.scale);
    run.Frames(c.shownAfter);
    EXPECT_TRUE(p.WebLine->enabled());
    EXPECT_TRUE(p.linked);
    // After death the web is still redrawn from the hand.
    EXPECT_EQ(p.WebLine->points.front(), p.transform().position() + p.Adds);
    run.Frames(c.hiddenAfter - c.shownAfter);
    EXPECT_FALSE(p.WebLine->enabled());
    EXPECT_FALSE(p.linked);
    EXPECT_EQ(SwingRun::LogCount("WebLineFalse"), 1);
  }
}

TEST(SceneStart, TheCityThemeColoursTheCharacterAndItsWeb) {
  struct Case {
    int city;
    Color tint, webStart, webEnd;
  };
  // Theme 1 keeps the template's colours: the figure's pictures untinted.
  const Case cases[] = {
      {1, Color::FromBytes(255, 255, 255), Color::FromBytes(255, 255, 255), Color::FromBytes(0xE3, 0xEC, 0xF5)},
      {2, Color::FromBytes(255, 208, 137), Color::FromBytes(255, 218, 186), Color::FromBytes(255, 243, 233)},
      {3, Color::FromBytes(161, 189, 210), Color::FromBytes(127, 181, 219), Color::FromBytes(132, 169, 197)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    SwingRun run;
    run.object("Manger").GetComponent<Manger>()->CityChanger = c.city;
    run.Frames(1);
    ThePlayer& p = run.player();
    EXPECT_EQ(p.gameObject().GetComponent<SpriteRenderer>()->color, c.tint);
    EXPECT_EQ(p.WebLine->startColor, c.webStart);
    EXPECT_EQ(p.WebLine->endColor, c.webEnd);
  }
}

}  // namespace
}  // namespace sky::test
