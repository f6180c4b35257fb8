// Reading the touch screen (and the mouse on the desktop) into the three
// input flags, the pause corner and the states in which input is not acted on.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "SwingRun.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "play/WebCurve.h"
#include "platform/render/ParticleEffect.h"

namespace sky::test {
namespace {

// 1250 x 750: 88 % of either side is a whole pixel, and its fraction is 0.88 exactly.
constexpr int kW = 1250, kH = 750;

struct CornerCase {
  const char* name;
  float x, y;  // fractions of the screen
  bool shoots;
  const char* logged;  // the "TheX " line when it shoots
};

const CornerCase kCorner[] = {
    {"90 % / 90 % is the pause corner", 0.9f, 0.9f, false, nullptr},
    {"exactly 88 % high shoots", 0.95f, 0.88f, true, "TheX 0.95 TheY 0.88"},
    {"exactly 88 % wide shoots", 0.88f, 0.95f, true, "TheX 0.88 TheY 0.95"},
    {"95 % / 50 % shoots", 0.95f, 0.5f, true, "TheX 0.95 TheY 0.5"},
};

TEST(PauseCorner, ATouchThatBeginsThereNeitherShootsNorPullsNorReleases) {
  for (const CornerCase& c : kCorner) {
    SCOPED_TRACE(c.name);
    SwingRun run({kW, kH});
    ThePlayer& p = run.player();
    Vec2 at{c.x * kW, c.y * kH};
    run.Down(at);
    run.Frames(1);
    EXPECT_EQ(p.ClickOnPause, !c.shoots);
    EXPECT_EQ(SwingRun::LogCountStartingWith("TheX "), c.shoots ? 1 : 0);
    if (c.logged) {
      EXPECT_EQ(SwingRun::LogCount(c.logged), 1);
    }
    // From the start the shot reaches the first tower.
    EXPECT_EQ(p.linked, c.shoots);
    Vec3 before = p.transform().position();
    run.Frames(3);  // held: pulls only a linked character whose touch began outside the corner
    EXPECT_EQ(p.transform().position() == before, !c.shoots);
    EXPECT_EQ(p.WebLine->startWidth, c.shoots ? 0.05f : 0.0f);
    run.Up(at);
    run.Frames(1);
    EXPECT_EQ(SwingRun::LogCount("Mouse up"), c.shoots ? 1 : 0);
    // The character starts weightless; only a release gives it its weight.
    EXPECT_EQ(p.Body->GetGravityScale(), c.shoots ? 1.0f : 0.0f);
  }
}

// The same through the command-line runner, on its printed debug log.
std::string RunHeadless(const std::string& script, int& status) {
  TempFolder dir("play-cli");
  dir.Write("input.txt", script);
  std::string cmd = std::string(SKYSWING_BINARY) + " --headless --scene Swing --frames 6 --screen 1250x750 --data-dir " +
                    (dir / "data") + " --input " + (dir / "input.txt") + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  status = pclose(pipe);
  return out;
}

TEST(PauseCorner, TheCommandLineRunnerLogsOnlyTheShotsOutsideIt) {
  for (const CornerCase& c : kCorner) {
    SCOPED_TRACE(c.name);
    char script[128];
    std::snprintf(script, sizeof script, "1 touch began %g %g\n3 touch ended %g %g\n", c.x * kW, c.y * kH, c.x * kW,
                  c.y * kH);
    int status = 0;
    std::string out = RunHeadless(script, status);
    EXPECT_EQ(status, 0) << out;
    if (c.shoots) EXPECT_NE(out.find(std::string(c.logged) + "\n"), std::string::npos) << out;
    else EXPECT_EQ(out.find("TheX "), std::string::npos) << out;
  }
}

TEST(Input, ATapOverTwoFramesLinksAndReleasesWithoutHolding) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Frames(2);
  run.Down();
  run.Up();  // both before the same frame: began shows in it, ended in the next
  run.Frames(1);
  EXPECT_TRUE(p.Mouse1);
  EXPECT_TRUE(p.linked);
  // The web is drawn from this first frame, from the hand to the hit point.
  EXPECT_EQ(p.WebLine->startWidth, 0.05f);
  EXPECT_EQ(p.WebLine->GetPosition(WebCurve::kPoints - 1), p.HitPoint);
  run.Frames(1);
  EXPECT_TRUE(p.Mouse3);
  EXPECT_FALSE(p.linked);
  EXPECT_TRUE(p.FirstTuch);
  EXPECT_EQ(p.Body->GetGravityScale(), 1.0f);
  EXPECT_EQ(p.WebLine->startWidth, 0.05f) << "the web stays drawn while it draws back";
  EXPECT_EQ(run.audio().Count("Fx/Woohoo"), 1);
  float vx = p.Body->velocity().x;
  run.Frames(1);  // the push acts over the next physics step: 100 N for 0.02 s
  EXPECT_NEAR(p.Body->velocity().x - vx, 100 * Time::kPhysicsStep / p.Body->mass, 0.1f);
  run.Frames(1);
  EXPECT_FALSE(p.Mouse1 || p.Mouse2 || p.Mouse3) << "the screen is clear";
}

TEST(Input, ACancelledTouchKeepsTheFlagsOfThePreviousFrame) {
  struct Case {
    const char* name;
    int heldFrames;
    bool m1, m2;
  };
  const Case cases[] = {{"cancelled in its first frame", 0, true, false}, {"cancelled while held", 3, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Down();
    run.Frames(1 + c.heldFrames);
    run.Cancel();
    run.Frames(1);
    EXPECT_EQ(p.touch.phase, TouchPhase::Canceled);
    EXPECT_EQ(p.Mouse1, c.m1);
    EXPECT_EQ(p.Mouse2, c.m2);
    EXPECT_FALSE(p.Mouse3);
    EXPECT_EQ(SwingRun::LogCount("DEFAULT Canceled"), 1);
    run.Frames(1);
    EXPECT_FALSE(p.Mouse1 || p.Mouse2 || p.Mouse3);
  }
}

TEST(Input, TheMouseIsReadOnTheDesktop) {
  SwingRun run({1280, 720, InputMode::Mouse});
  ThePlayer& p = run.player();
  run.engine().input().MouseButton(true, {640, 360});
  run.Frames(1);
  EXPECT_FALSE(p.OnMobile);
  EXPECT_TRUE(p.Mouse1 && !p.Mouse2 && !p.Mouse3);
  EXPECT_TRUE(p.linked);
  run.Frames(2);
  EXPECT_TRUE(!p.Mouse1 && p.Mouse2 && !p.Mouse3);
  run.engine().input().MouseButton(false, {640, 360});
  run.Frames(1);
  EXPECT_TRUE(!p.Mouse1 && !p.Mouse2 && p.Mouse3);
  EXPECT_TRUE(p.FirstTuch);
  run.Frames(1);
  EXPECT_FALSE(p.Mouse1 || p.Mouse2 || p.Mouse3);
}

TEST(Input, PausedOrSlowedTheTouchIsReadButNotActedOn) {
  for (float scale : {0.0f, 0.33f}) {
    SCOPED_TRACE(scale);
    SwingRun run;
    ThePlayer& p = run.player();
    run.Frames(1);
    run.engine().time().SetTimeScale(scale);
    run.Down();
    run.Frames(1);
    EXPECT_TRUE(p.Mouse1);
    EXPECT_FALSE(p.linked);
    EXPECT_EQ(SwingRun::LogCountStartingWith("TheX "), 0);
    run.Frames(2);
    EXPECT_TRUE(p.Mouse2);
    run.Up();
    run.Frames(1);
    EXPECT_TRUE(p.Mouse3);
    EXPECT_EQ(SwingRun::LogCount("Mouse up"), 0);
    EXPECT_EQ(p.Body->GetGravityScale(), 0.0f);
    EXPECT_TRUE(run.audio().posted.size() == 1) << "only the creation's stop of Fx/Fall";
  }
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// A link puffs threads where the web sticks, on the stick it moved there.
TEST(Input, ALinkPuffsThreadsAtTheStickItPlaces) {
  SwingRun run;
  ThePlayer& p = run.player();
  run.Frames(2);
  run.Down();
  run.Frames(1);
  ASSERT_TRUE(p.linked);
  int puffs = 0;
  for (const char* name : {"Stick1", "Stick2"}) {
    GameObject& stick = run.object(name);
    auto* puff = stick.GetComponent<ParticleEffect>();
    ASSERT_NE(puff, nullptr) << name;
    const auto& particles = puff->particles();
    if (particles.empty()) continue;
    ++puffs;
    EXPECT_EQ(stick.transform().position().xy(), p.HitPoint.xy()) << name;
  }
  EXPECT_EQ(puffs, 1);
}

}  // namespace
}  // namespace sky::test
