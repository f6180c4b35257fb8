// Frame times snapped to the display's refresh, without drifting from the clock.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/FramePacer.h"

namespace sky {
namespace {

TEST(FramePacerTest, WobblingVsyncFramesBecomeWholePeriods) {
  for (double hz : {60.0, 120.0, 144.0}) {
    SCOPED_TRACE(hz);
    FramePacer pacer(hz);
    double p = 1 / hz, given = 0, measured = 0;
    const double wobble[] = {0.0004, -0.0003, 0.0001, -0.0002};
    for (int i = 0; i < 400; ++i) {
      double m = p + wobble[i % 4] * (hz / 120);
      double t = pacer.FrameTime(m);
      EXPECT_NEAR(t, p, 1e-9);
      given += t;
      measured += m;
    }
    EXPECT_NEAR(given, measured, p);
  }
}

TEST(FramePacerTest, MissedRefreshesAndStallsKeepTheirLength) {
  FramePacer pacer(60);
  EXPECT_NEAR(pacer.FrameTime(2 / 60.0 + 0.0003), 2 / 60.0, 1e-9);  // one refresh missed
  EXPECT_NEAR(pacer.FrameTime(0.5), 0.5, 1e-9);                     // a stall passes through
  EXPECT_NEAR(pacer.FrameTime(0.0110), 0.0110, 1e-9);               // no vsync: as measured
}

TEST(FramePacerTest, ASlowlyDriftingDisplayIsCaughtUp) {
  // 59.94 Hz reported as 60: the game's clock must still follow the wall clock.
  FramePacer pacer(60);
  double given = 0, measured = 0;
  for (int i = 0; i < 5000; ++i) {
    double m = 1 / 59.94;
    given += pacer.FrameTime(m);
    measured += m;
  }
  EXPECT_NEAR(given, measured, 1 / 60.0);
}

}  // namespace
}  // namespace sky
