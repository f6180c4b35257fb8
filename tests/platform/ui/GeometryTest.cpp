// Fill amounts and text alignment, as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/UiGeometry.h"

namespace sky {
namespace {

TEST(FillFromLeft, CoversTheShareOfTheRectAndOfThePicture) {
  const UiRect bar{100, 50, 400, 40};
  struct Case {
    float amount;
    float share;  // of the width, on screen and in the picture
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{0.25f, 0.25f}, Case{-0.5f, 0},
                       Case{1.5f, 1}, Case{nan, 0}}) {
    SCOPED_TRACE(c.amount);
    const UiQuad q = FillFromLeft(bar, c.amount);
    EXPECT_EQ(q.screen, (UiRect{100, 50, 400 * c.share, 40}));
    EXPECT_EQ(q.uv, (UiRect{0, 0, c.share, 1}));
  }
}

TEST(Align, PlacesContentAtEachOfTheNinePoints) {
  const UiRect box{0, 0, 100, 50};
  const Vec2 size{40, 10};
  struct Case {
    TextAnchor anchor;
    float x, y;
  };
  for (const Case c : {Case{TextAnchor::UpperLeft, 0, 40}, Case{TextAnchor::UpperCenter, 30, 40},
                       Case{TextAnchor::UpperRight, 60, 40}, Case{TextAnchor::MiddleLeft, 0, 20},
                       Case{TextAnchor::MiddleCenter, 30, 20}, Case{TextAnchor::MiddleRight, 60, 20},
                       Case{TextAnchor::LowerLeft, 0, 0}, Case{TextAnchor::LowerCenter, 30, 0},
                       Case{TextAnchor::LowerRight, 60, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_EQ(Align(box, size, c.anchor), (UiRect{c.x, c.y, 40, 10}));
  }
  // Too wide a text runs past the far side: a right-aligned one to the left.
  EXPECT_EQ(Align(box, {160, 10}, TextAnchor::MiddleRight).x, -60);
  EXPECT_EQ(Align(box, {160, 10}, TextAnchor::MiddleCenter).x, -30);
}

}  // namespace
}  // namespace sky
