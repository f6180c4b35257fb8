// Fill amounts, as drawn.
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

}  // namespace
}  // namespace sky
