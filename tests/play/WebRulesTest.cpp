// Rules of the web a player relies on, each of which a one-line slip in the
// character would break without anything else noticing: what a shot, a hold
// and a release change, when the pull acts, where the bend is measured from,
// when the link is checked, and what every death and the end panel do.
// Tuning values (pull strengths, ray length) are read from the character,
// never assumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SwingRun.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "play/BackgroundMove.h"
#include "play/TowerScript.h"
#include "play/WebCurve.h"
#include "run/Manger.h"

namespace sky::test {
namespace {

// From here the shot up and forward meets no tower.
const Vec3 kNothingAhead = Scene(-5, -3);

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Up and well behind the link point, clear of its tower.
Vec3 AboveTheLinkPoint(const ThePlayer& p) {
  return {p.HitPoint.x - 4 * kSwingScale, p.HitPoint.y + 0.5f * kSwingScale, 0};
}

bool OwnShapeEnabled(ThePlayer& p) { return p.gameObject().GetComponent<BoxShape>()->enabled(); }

// Links at the start, holds, and lifts the finger with the character below
// the link point; then shoots from where nothing is ahead. `Lower` is left
// set, so holding now is the hold failure.
void MissAfterAReleaseBelowTheLinkPoint(SwingRun& run) {
  run.Down();
  run.Frames(5);
  run.Up();
  run.Frames(1);
  ASSERT_TRUE(run.player().Lower);
  run.Place(kNothingAhead);
  run.Down();
  run.Frames(1);
  ASSERT_FALSE(run.player().linked);
}

// --- the shot ---

TEST(Shot, AShotWhileLinkedLetsGoOfTheOldTowerAndCanLinkAgain) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  run.Move();
  run.Frames(1);
  // The touch is cancelled, so the link is never released by a lifted finger.
  run.Cancel();
  run.Frames(1);
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  run.Place(kNothingAhead);
  run.Down();
  run.Frames(1);
  EXPECT_FALSE(p.linked) << "the shot lets go before it casts";
  run.Up();
  run.Frames(1);
  run.Place(Scene(0, -3));
  run.Down();
  run.Frames(1);
  EXPECT_TRUE(p.linked) << "and the next one links again";
  EXPECT_EQ(run.audio().Count("Fx/Linked"), 2);
}

TEST(Shot, SetsShootingAndTheChosenStickIsTriggered) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Frames(1);
  EXPECT_FALSE(p.Anim->GetTrigger("Shooting"));
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  EXPECT_TRUE(p.Anim->GetTrigger("Shooting"));
  // The stick put at the link point pops; the other one stays.
  Animator* moved = run.object("Stick1").transform().position() == p.HitPoint ? p.Stick1Anim : p.Stick2Anim;
  Animator* other = moved == p.Stick1Anim ? p.Stick2Anim : p.Stick1Anim;
  EXPECT_TRUE(moved->GetTrigger("Linked") || moved->currentState() == "Pop");
  EXPECT_FALSE(other->GetTrigger("Linked") || other->currentState() == "Pop");
}

float StickAlpha(SwingRun& run, const char* name) {
  return run.object(name).GetComponent<SpriteRenderer>()->color.a;
}

// Each link moves one of the two marks (drawn at random); the other, left on
// the ledge held before, fades away, so only the ledge held now is marked.
TEST(Shot, OnlyTheLinkPointHeldNowKeepsAMark) {
  SwingRun run;
  ThePlayer& p = run.player();
  const Vec3 start = p.transform().position();
  bool leftOneBehind = false;
  std::vector<Vec3> points;
  for (int link = 0; link < 12; ++link) {
    // A little further back each time: every link holds a point of its own.
    run.Place({start.x - 0.12f * static_cast<float>(link), start.y, 0});
    run.Down();
    run.Frames(1);
    ASSERT_TRUE(p.linked) << link;
    const Vec3 point = p.HitPoint;  // the web pulls it back once let go
    ASSERT_EQ(std::count(points.begin(), points.end(), point), 0) << link;
    points.push_back(point);
    run.Up();
    run.Frames(1);
    run.Place(p.transform().position());  // no flight: the next link starts from here
    run.GameSeconds(0.4f);  // past the pop and the fade
    ASSERT_FALSE(p.Dead) << link;
    const bool oneHolds = run.object("Stick1").transform().position() == point;
    const char* held = oneHolds ? "Stick1" : "Stick2";
    const char* other = oneHolds ? "Stick2" : "Stick1";
    ASSERT_EQ(run.object(held).transform().position(), point) << link;
    EXPECT_FLOAT_EQ(StickAlpha(run, held), 1) << link;
    EXPECT_FLOAT_EQ(StickAlpha(run, other), 0) << link << ": the mark of the point before is gone";
    if (run.object(other).transform().position().x > -40) leftOneBehind = true;
  }
  EXPECT_TRUE(leftOneBehind) << "both marks were laid, so one was left on an earlier point";
}

// The check each link launches runs after the per-frame work of every
// component, at the end of the frame, once.
class CountedWatch : public Component {
 public:
  void OnFrame() override { countedDuringFrame = tower && tower->Counted; }
  TowerScript* tower = nullptr;
  bool countedDuringFrame = false;
};

TEST(Shot, TheLinkIsCheckedAtTheEndOfTheFrameOnce) {
  SwingRun run;
  run.registry().Add<CountedWatch>("CountedWatch");
  // Made after the scene, so its per-frame work comes after the character's.
  CountedWatch& watch = run.engine().CreateObject("Watch").AddComponent<CountedWatch>();
  watch.tower = run.object("Tower1").GetComponent<TowerScript>();
  Manger& manager = *run.object("Manger").GetComponent<Manger>();
  run.Frames(1);
  const int before = manager.Score;
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(run.player().linked);
  EXPECT_FALSE(watch.countedDuringFrame) << "not yet during the frame's per-frame work";
  EXPECT_TRUE(watch.tower->Counted) << "by the end of the frame";
  const int scored = manager.Score;
  EXPECT_GT(scored, before);
  run.Frames(3);
  EXPECT_EQ(manager.Score, scored) << "one check, one score";
}

// --- the pause corner ---

TEST(PauseCorner, TheTouchAfterOneInTheCornerIsActedOnWhole) {
  SwingRun run({1250, 750});
  ThePlayer& p = run.player();
  const Vec2 corner{0.9f * 1250, 0.9f * 750};
  run.Down(corner);
  run.Frames(1);
  run.Up(corner);
  run.Frames(1);
  ASSERT_EQ(SwingRun::LogCount("Mouse up"), 0);
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  run.Move();
  run.Frames(2);
  EXPECT_EQ(p.Body->GetGravityScale(), 0.0f) << "the hold acts";
  EXPECT_TRUE(p.Anim->GetBool("Linked"));
  run.Up();
  run.Frames(1);
  EXPECT_EQ(SwingRun::LogCount("Mouse up"), 1) << "the release acts";
  EXPECT_FALSE(p.linked);
  EXPECT_TRUE(p.FirstTuch);
}

// --- hold and release ---

TEST(Hold, WidensTheWebAndSetsLinked) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Frames(1);
  EXPECT_EQ(p.WebLine->sortingLayer, "Default");
  EXPECT_EQ(p.WebLine->sortingOrder, 4) << "drawn over the towers";
  EXPECT_EQ(p.WebLine->startWidth, 0.0f);
  EXPECT_EQ(p.WebLine->endWidth, 0.0f);
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  EXPECT_FALSE(p.Anim->GetBool("Linked")) << "the link alone sets nothing";
  run.Move();
  run.Frames(1);
  EXPECT_EQ(p.WebLine->startWidth, 0.05f);
  EXPECT_EQ(p.WebLine->endWidth, 0.1f);
  EXPECT_TRUE(p.Anim->GetBool("Linked"));
}

// Each way a swing ends clears "Linked" on the character's animator.
TEST(Release, EveryEndOfASwingClearsLinked) {
  struct Case {
    const char* name;
    void (*end)(SwingRun&);
    const char* logged;
  };
  const Case cases[] = {
      {"lifting the finger", [](SwingRun& run) { run.Up(); run.Frames(1); }, "Mouse up"},
      {"rising above the link point",
       [](SwingRun& run) {
         ThePlayer& p = run.player();
         run.Place(AboveTheLinkPoint(p));
         run.Frames(1);
       },
       "RealeasTheWep"},
      // A cancelled touch ends no swing: "Linked" is still set when the
      // next shot misses, and the hold that follows fails.
      {"the hold failure",
       [](SwingRun& run) {
         run.Cancel();
         run.Frames(2);
         run.Place(kNothingAhead);
         run.Down();
         run.Frames(1);
         ASSERT_TRUE(run.player().Anim->GetBool("Linked"));
         run.Move();
         run.Frames(1);
       },
       "Key With Not Linked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Down();
    run.Frames(1);
    run.Move();
    run.Frames(2);
    ASSERT_TRUE(p.Anim->GetBool("Linked"));
    c.end(run);
    EXPECT_EQ(SwingRun::LogCount(c.logged), 1);
    EXPECT_FALSE(p.Anim->GetBool("Linked"));
  }
}

TEST(Release, LiftingTheFingerPlaysReleaseThenWoohoo) {
  SwingRun run;
  run.Down();
  run.Frames(2);
  run.Up();
  run.Frames(1);
  std::vector<std::string> sounds;
  for (const RecordingAudio::Posted& posted : run.audio().posted)
    if (posted.event == "Fx/Release" || posted.event == "Fx/Woohoo") sounds.push_back(posted.event);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Fx/Release", "Fx/Woohoo"}));
}

TEST(Release, AfterAMissedShotTheCharacterGetsItsWeight) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Frames(1);
  ASSERT_EQ(p.Body->GetGravityScale(), 0.0f) << "the character starts weightless";
  run.Place(kNothingAhead);
  run.Down();
  run.Frames(1);
  ASSERT_FALSE(p.linked);
  run.Up();
  run.Frames(1);
  EXPECT_EQ(p.Body->GetGravityScale(), 1.0f) << "not left hanging";
  EXPECT_EQ(SwingRun::LogCount("Mouse up"), 1);
  EXPECT_EQ(run.audio().Count("Fx/Release"), 0) << "nothing was linked";
  EXPECT_FALSE(p.FirstTuch);
}

// Both releases push forward with (100, 0) over the next physics step.
TEST(Release, BothReleasesPushForwardOverOneStep) {
  struct Case {
    const char* name;
    bool lift;  // or rise above the link point
  };
  for (const Case& c : {Case{"lifting the finger", true}, Case{"rising above the link point", false}}) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    p.Body->linearDrag = 0;
    run.Down();
    run.Frames(1);
    run.Move();
    run.Frames(2);
    ASSERT_TRUE(p.linked);
    // Still, so that only the push and gravity act after the release.
    run.Place(c.lift ? p.transform().position() : AboveTheLinkPoint(p));
    if (c.lift) run.Up();
    run.Frames(1);
    ASSERT_FALSE(p.linked);
    const Vec2 before = p.Body->velocity();
    run.Steps(1);
    EXPECT_NEAR(p.Body->velocity().x - before.x, 100 * Time::kPhysicsStep / p.Body->mass, 1e-3f);
    const Vec2 after = p.Body->velocity();
    run.Steps(1);
    EXPECT_NEAR(p.Body->velocity().x, after.x, 1e-4f) << "a force for one step, not a lasting one";
  }
}

// --- the swing ---

TEST(Swing, ExactlyLevelWithTheLinkPointThePullGoesOn) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(1);
  run.Move();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  // No pull and no weight: the character stays exactly where it is put.
  p.Speed = 0;
  p.Accelration = 0;
  run.Place({p.HitPoint.x - 2 * kSwingScale, p.HitPoint.y});
  // Level to the last bit: the body keeps its height in its own arithmetic
  // (about its centre of mass), which need not give back every bit of the one
  // it was put at. One frame to settle just under the link point, then level.
  p.HitPoint.y += 0.01f;
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  p.HitPoint.y = p.transform().position().y;
  for (int i = 0; i < 5; ++i) {
    run.Frames(1);
    ASSERT_EQ(p.transform().position().y, p.HitPoint.y);
    EXPECT_TRUE(p.Lower);
    EXPECT_TRUE(p.linked) << "level is not above";
  }
  EXPECT_EQ(SwingRun::LogCount("RealeasTheWep"), 0);
}

TEST(Swing, TheBendIsMeasuredFromTheBodyNotTheHand) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(1);
  run.Move();
  run.Frames(11);  // fully bent
  ASSERT_TRUE(p.linked);
  const Vec3 c = p.transform().position();
  const Vec3 h = p.HitPoint;
  const float curve = (h.x - c.x) * (h.y - c.y) / p.Maxlong;
  const Vec3 middle{(c.x + h.x) * 0.5f + curve, (c.y + h.y) * 0.5f, 0};
  EXPECT_NEAR(p.curve, curve, 1e-4f);
  EXPECT_NEAR(p.MidPoint.x, middle.x, 1e-4f);
  EXPECT_NEAR(p.MidPoint.y, middle.y, 1e-4f);
  // The drawn middle sample: a quarter hand, half bent middle, a quarter far end.
  const Vec3 hand = c + p.Adds;
  const Vec3 mid = p.WebLine->points[WebCurve::kPoints / 2];
  const float t = WebCurve::SampleParameter(WebCurve::kPoints / 2);
  const float x = (1 - t) * (1 - t) * hand.x + 2 * t * (1 - t) * middle.x + t * t * h.x;
  const float y = (1 - t) * (1 - t) * hand.y + 2 * t * (1 - t) * middle.y + t * t * h.y;
  EXPECT_NEAR(mid.x, x, 1e-4f);
  EXPECT_NEAR(mid.y, y, 1e-4f);
}

// The pull of the physics step acts on a held, linked character only, and
// does not look at death: it goes on until the web is taken away.
TEST(Swing, ThePullActsOnlyWhileLinkedAndOutlastsDeathUntilTheWebGoes) {
  {
    SCOPED_TRACE("held after the hold failure: not linked, no pull");
    SwingRun run;
    ThePlayer& p = run.player();
    MissAfterAReleaseBelowTheLinkPoint(run);
    run.Frames(1);  // held: the hold failure
    ASSERT_TRUE(p.Dead);
    ASSERT_TRUE(p.Mouse2 && p.Lower && !p.linked);
    p.Body->linearDrag = 0;
    const Vec2 before = p.Body->velocity();
    run.Steps(3);
    EXPECT_NEAR(p.Body->velocity().x, before.x, 1e-4f) << "gravity alone";
  }
  {
    SCOPED_TRACE("linked and held at death: pulled until the web goes");
    SwingRun run;
    ThePlayer& p = run.player();
    p.Body->linearDrag = 0;
    run.Down();
    run.Frames(1);
    run.Move();
    run.Frames(2);
    ASSERT_TRUE(p.linked);
    p.Killed();
    ASSERT_TRUE(p.Dead);
    Vec2 before = p.Body->velocity();
    run.Steps(1);
    ASSERT_TRUE(p.linked);
    EXPECT_GT(Dot(p.Body->velocity() - before, p.Dir), 0.0f) << "still pulled toward the link point";
    run.GameSeconds(0.12f);
    ASSERT_FALSE(p.linked) << "the web is gone";
    before = p.Body->velocity();
    run.Steps(1);
    EXPECT_NEAR(p.Body->velocity().x, before.x, 1e-4f) << "gravity alone";
  }
}

// --- death ---

// Every death turns off the character's own shape, not only a tower strike.
TEST(Death, EveryCauseTurnsOffTheOwnShape) {
  struct Case {
    const char* name;
    void (*kill)(SwingRun&);
  };
  const Case cases[] = {
      {"the killing zone", [](SwingRun& run) { run.Place(Scene(20, -6.5f), {0, SceneSpeed(-4)}); }},
      {"the fall limit", [](SwingRun& run) { run.Place({Scene(-110, 0).x, -8.3f}); }},
      {"the hold failure",
       [](SwingRun& run) {
         MissAfterAReleaseBelowTheLinkPoint(run);
         run.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Frames(1);
    ASSERT_TRUE(OwnShapeEnabled(p));
    c.kill(run);
    for (int i = 0; i < 60 && !p.Dead; ++i) run.Frames(1);
    ASSERT_TRUE(p.Dead);
    EXPECT_EQ(SwingRun::LogCount("FirstTuch"), 0) << "no tower was struck";
    EXPECT_FALSE(OwnShapeEnabled(p));
  }
}

TEST(Death, TheEndPanelEndsTheRunAfterASecondAndAHalfOfGameTime) {
  SwingRun run;
  ThePlayer& p = run.player();
  Manger& manager = *run.object("Manger").GetComponent<Manger>();
  run.Frames(1);
  p.EndPanel();
  run.GameSeconds(1.4f);
  EXPECT_EQ(SwingRun::LogCount("EndPanel"), 0);
  EXPECT_FALSE(p.WebDone);
  EXPECT_FALSE(manager.GmaeEnd);
  run.GameSeconds(0.15f);
  EXPECT_EQ(SwingRun::LogCount("EndPanel"), 1);
  EXPECT_TRUE(p.WebDone);
  EXPECT_TRUE(manager.GmaeEnd) << "the run manager ended the run";
}

// --- the background ---

TEST(Background, EachMissingImageIsReportedAtStart) {
  struct Case {
    const char* name;
    bool img1, img2;
    int reported;
  };
  const Case cases[] = {
      {"both there", true, true, 0},
      {"the first missing", false, true, 1},
      {"the second missing", true, false, 1},
      {"both missing", false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    run.Frames(1);
    ASSERT_EQ(SwingRun::LogCount("err"), 0);
    BackgroundMove& mover = run.engine().CreateObject("Layer").AddComponent<BackgroundMove>();
    if (c.img1) mover.Img1 = run.engine().Find("B1");
    if (c.img2) mover.Img2 = run.engine().Find("B2");
    run.Frames(1);
    EXPECT_EQ(SwingRun::LogCount("err"), c.reported);
  }
}

}  // namespace
}  // namespace sky::test
