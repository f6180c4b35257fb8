// The camera's orthographic mapping at the screen shapes the game meets.

#include <gtest/gtest.h>

#include "platform/render/CameraView.h"

namespace sky {
namespace {

struct Screen {
  int width, height;
};

TEST(CameraViewTest, MapsTheVisibleRectangleOntoTheScreenAtEveryAspect) {
  for (Screen s : {Screen{1024, 768}, Screen{1920, 1080}, Screen{2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    CameraView view{{3, -1}, 5, s.width, s.height};
    float halfWidth = view.visibleWidth() / 2;
    EXPECT_FLOAT_EQ(view.visibleWidth(), 10.0f * s.width / s.height);
    struct Probe {
      Vec2 world, screen;
    };
    const Probe probes[] = {
        {{3, -1}, {s.width / 2.0f, s.height / 2.0f}},          // the camera's own position: the centre
        {{3 - halfWidth, -6}, {0, 0}},                         // bottom-left corner
        {{3 + halfWidth, 4}, {float(s.width), float(s.height)}},  // top-right corner
        {{3, 4}, {s.width / 2.0f, float(s.height)}},           // 5 units up: the top edge at every aspect
    };
    for (const Probe& p : probes) {
      Vec2 got = view.WorldToScreen(p.world);
      EXPECT_NEAR(got.x, p.screen.x, 1e-2f);
      EXPECT_NEAR(got.y, p.screen.y, 1e-2f);
      Vec2 back = view.ScreenToWorld(p.screen);
      EXPECT_NEAR(back.x, p.world.x, 1e-4f);
      EXPECT_NEAR(back.y, p.world.y, 1e-4f);
    }
    // One world unit is as many pixels across as up: squares stay square.
    Vec2 a = view.WorldToScreen({0, 0}), b = view.WorldToScreen({1, 1});
    EXPECT_NEAR(b.x - a.x, b.y - a.y, 1e-3f);
    EXPECT_NEAR(b.y - a.y, s.height / 10.0f, 1e-3f);
  }
}

TEST(CameraViewTest, DegenerateViewsDoNotDivideByZero) {
  CameraView flat{{1, 2}, 5, 640, 0};
  EXPECT_EQ(flat.visibleWidth(), 0);
  CameraView closed{{1, 2}, 0, 640, 480};
  Vec2 w = closed.ScreenToWorld({10, 10});
  EXPECT_EQ(w.x, 1);
  EXPECT_EQ(w.y, 2);
}

}  // namespace
}  // namespace sky
