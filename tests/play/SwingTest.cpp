// The swing: the web bending after a link, its retraction after a release,
// the pull of every physics step, the growth of the difficulty factor and
// the automatic release above the link point.
#include <gtest/gtest.h>

#include <cmath>

#include "SwingRun.h"
#include "platform/physics/Body.h"
#include "platform/render/LineRenderer.h"
#include "play/WebCurve.h"

namespace sky::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The web line holds the Bézier curve of the character's control points.
void ExpectLineIsCurve(const ThePlayer& p, Vec3 start) {
  for (int i = 0; i < WebCurve::kPoints; ++i)
    ExpectNear(p.WebLine->points[i], WebCurve::Point(start, p.p1, p.p2, WebCurve::SampleParameter(i)));
}

TEST(Swing, TheWebBendsFromStraightToFullOverTenFrames) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    run.Frames(1);
    ASSERT_TRUE(p.linked);
    float f = std::min(0.1f * k, 1.0f);
    Vec3 straight = (p.p0 + p.p2) * 0.5f;
    ExpectNear(p.p1, Lerp(straight, p.MidPoint, f));
    EXPECT_EQ(p.AddTheCurve, p.p1);
    ExpectLineIsCurve(p, p.p0);
    EXPECT_EQ(p.p3, p.p0) << "the retraction's start follows the hand while linked";
    if (k <= 9) {
      EXPECT_LT(p.CurveTime, 1.0f);
    }
  }
  EXPECT_GT(p.CurveTime, 1.0f);
  EXPECT_LT(p.CurveTime, 1.0000002f) << "it stops just past 1";
  EXPECT_GT(p.curve, 0.0f) << "below and behind the link point the web bulges forward";
}

TEST(Swing, AfterAReleaseTheWebRetractsOverFiveFramesAndHidesInTheSeventh) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Down();
  run.Frames(8);
  run.Up();
  run.Frames(1);
  ASSERT_FALSE(p.linked);
  Vec3 from = p.p3;  // the hand as it was in the release frame
  Vec3 far = p.HitPoint;
  float remaining = Distance(far, from);
  ASSERT_GT(remaining, 1.0f);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    run.Frames(1);
    EXPECT_EQ(p.p3, from) << "frozen while retracting";
    remaining *= 1 - 0.2f * k;
    EXPECT_NEAR(Distance(p.HitPoint, from), remaining, 1e-4f);
    EXPECT_EQ(p.WebLine->startWidth, 0.05f) << "still shown";
    // Drawn straight from the frozen hand to the far end of the frame before.
    EXPECT_EQ(p.WebLine->points.front(), from);
    Vec3 mid = p.WebLine->points[WebCurve::kPoints / 2];
    Vec3 a = p.WebLine->points.front(), b = p.WebLine->points.back();
    EXPECT_NEAR((mid.x - a.x) * (b.y - a.y) - (mid.y - a.y) * (b.x - a.x), 0, 1e-4f) << "a straight line";
  }
  ExpectNear(p.HitPoint, from, 1e-5f);
  run.Frames(1);  // sixth: the far end stays at the frozen hand
  EXPECT_NEAR(p.TT, 1.2f, 1e-5f);
  ExpectNear(p.HitPoint, from, 1e-5f);
  EXPECT_EQ(p.WebLine->startWidth, 0.05f);
  run.Frames(1);  // seventh: hidden, the far end jumps to the hand
  EXPECT_EQ(p.WebLine->startWidth, 0.0f);
  EXPECT_EQ(p.WebLine->endWidth, 0.0f);
  EXPECT_EQ(p.HitPoint, p.p0);
  EXPECT_EQ(p.p3, p.p0);
  run.Frames(1);
  EXPECT_GT(p.LineLength, 0.0f) << "moving on, the hidden web trails the hand by a frame";
}

TEST(Swing, ThePullWeakensStepByStepDownToItsFloor) {
  SwingRun run;
  ThePlayer& p = run.player();
  // Speed 10, floor MinSpeed x Defeculty = 5, cut Defeculty x Accelration = 2.
  p.MaxSpeed = 10 / 0.7f;
  p.MinSpeed = 5 / 0.7f;
  p.Accelration = 2 / 0.7f;
  p.Body->linearDrag = 0;
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  EXPECT_NEAR(p.Speed, 10, 1e-4f);
  run.Frames(1);  // the hold turns gravity off; no pull in this frame's step yet
  ASSERT_EQ(p.Body->GetGravityScale(), 0.0f);
  const float expected[] = {8, 6, 4, 4, 4};
  for (float impulse : expected) {
    Vec2 before = p.Body->velocity();
    run.Frames(1);
    Vec2 dv = p.Body->velocity() - before;
    // One physics step a frame: the change of momentum is the impulse.
    const float m = p.Body->mass;
    EXPECT_NEAR((dv.x * p.Dir.x + dv.y * p.Dir.y) * m, impulse, 1e-3f);
    EXPECT_NEAR((dv.x * p.Dir.y - dv.y * p.Dir.x) * m, 0, 1e-3f) << "along the link direction";
  }
}

TEST(Swing, DefecultyStartsGrowingAtTheFirstFingerLiftedRelease) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Frames(50);
  EXPECT_EQ(p.Defeculty, 0.7f) << "no release yet";
  run.Down();
  run.Up();
  run.Frames(2);  // link, then the release
  ASSERT_TRUE(p.FirstTuch);
  EXPECT_EQ(p.Defeculty, 0.7f) << "the growth starts with the next step";
  // Counted in physics steps: the run may end meanwhile, and the continue
  // offer slows the game.
  run.Steps(300);
  EXPECT_LT(p.Defeculty, 1.0f);
  run.Steps(1);
  EXPECT_NEAR(p.Defeculty, 1.000996f, 1e-5f);
  float end = p.Defeculty;
  run.Frames(50);
  EXPECT_EQ(p.Defeculty, end);
}

TEST(Swing, RisingAboveTheLinkPointReleasesWithoutWoohoo) {
  SwingRun run;
  ThePlayer& p = run.player();
  // Coming in fast and low, a strong pull swings the character under the
  // first ledge and up past its far end, above the link point, finger still down.
  // (Those of a character of size 1 and mass 1, carried to the scene's size.)
  const float root = std::sqrt(kSwingScale), m = p.Body->mass;
  p.MaxSpeed = 0.9f * m, p.MinSpeed = 0.3f * m, p.Accelration = 0.035f * m / root;
  p.Body->linearDrag = 0.6f / root;
  run.Place(Scene(-1, -3.6f), {SceneSpeed(9), 0});
  run.Down();
  bool released = false;
  for (int i = 0; i < 105 && !released && !p.Dead; ++i) {
    run.Frames(1);
    released = SwingRun::LogCount("RealeasTheWep") == 1;
  }
  ASSERT_TRUE(released);
  EXPECT_FALSE(p.Dead);
  EXPECT_TRUE(p.Mouse2) << "the finger is still down";
  EXPECT_FALSE(p.linked);
  EXPECT_FALSE(p.Lower);
  EXPECT_GT(p.transform().position().y, p.HitPoint.y);
  EXPECT_EQ(p.Body->GetGravityScale(), 1.0f);
  EXPECT_EQ(run.audio().Count("Fx/Release"), 1);
  EXPECT_EQ(run.audio().Count("Fx/Woohoo"), 0);
  EXPECT_FALSE(p.FirstTuch);
  run.Frames(20);
  EXPECT_EQ(p.Defeculty, 0.7f) << "an automatic release does not start the growth";
  EXPECT_EQ(SwingRun::LogCount("RealeasTheWep"), 1);
}

}  // namespace
}  // namespace sky::test
