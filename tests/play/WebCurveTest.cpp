// The web's curve on its own: the bend, the control points and the samples.
#include <gtest/gtest.h>

#include <cmath>

#include "play/WebCurve.h"

namespace sky {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct BendCase {
  const char* name;
  Vec3 character, hit;
  float maxlong, bend;
};

TEST(WebCurve, BendsForwardWhileBelowAndBehindTheLinkPoint) {
  const BendCase cases[] = {
      {"below and behind", {0, 0}, {4, 2}, 8, 1.0f},
      {"closer in, smaller bulge", {3, 1.5f}, {4, 2}, 8, 0.0625f},
      {"level with the link point", {0, 2}, {4, 2}, 8, 0},
      {"above the link point bends back", {0, 3}, {4, 2}, 8, -0.5f},
      {"a longer web bends less", {0, 0}, {4, 2}, 16, 0.5f},
  };
  for (const BendCase& c : cases) {
    SCOPED_TRACE(c.name);
    float bend = WebCurve::Bend(c.character, c.hit, c.maxlong);
    EXPECT_FLOAT_EQ(bend, c.bend);
    // The bent middle sits on the midpoint, moved along x only.
    ExpectNear(WebCurve::BentMiddle(c.character, c.hit, bend),
               {(c.character.x + c.hit.x) / 2 + c.bend, (c.character.y + c.hit.y) / 2, 0});
  }
}

TEST(WebCurve, SamplesRunFromTheHandToTheFarEnd) {
  Vec3 p0{1, 1}, p1{4, 1}, p2{4, 5};
  EXPECT_EQ(WebCurve::SampleParameter(0), 0.0f);
  EXPECT_EQ(WebCurve::SampleParameter(WebCurve::kPoints - 1), 1.0f);
  EXPECT_FLOAT_EQ(WebCurve::SampleParameter(1), 1.0f / 19.0f);
  ExpectNear(WebCurve::Point(p0, p1, p2, 0), p0);
  ExpectNear(WebCurve::Point(p0, p1, p2, 1), p2);
  // Halfway: a quarter of each end and half of the middle control point.
  ExpectNear(WebCurve::Point(p0, p1, p2, 0.5f), {3.25f, 2, 0});
}

TEST(WebCurve, AStraightMiddleGivesEvenlySpacedPoints) {
  Vec3 p0{0, 0}, p2{6, 3};
  Vec3 mid = (p0 + p2) * 0.5f;
  for (int i = 0; i < WebCurve::kPoints; ++i) {
    float t = WebCurve::SampleParameter(i);
    ExpectNear(WebCurve::Point(p0, mid, p2, t), p0 + (p2 - p0) * t);
  }
}

TEST(WebCurve, AFullShotEndsMaxlongAwayAlongTheDiagonal) {
  Vec3 end = WebCurve::FullShotEnd({2, -3, 0.5f}, 8);
  ExpectNear(end, {2 + 8 / std::sqrt(2.0f), -3 + 8 / std::sqrt(2.0f), 0});
  EXPECT_NEAR(Distance({2, -3, 0}, end), 8, 1e-5f);
}

}  // namespace
}  // namespace sky
