// The tutorial over the real "Tranning" scene: the script's steps at time
// scale 0.9, its texts in both languages, the character's drift, and the
// reload that makes it loop without the character ever dying.

#include <gtest/gtest.h>

#include <string>

#include "../shell/ShellRun.h"
#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "play/ThePlayer.h"
#include "text/ArabicShaper.h"
#include "tutorial/Tutor.h"

namespace sky::test {
namespace {

class Tutorial : public ::testing::Test {
 protected:
  ShellRun& Run(int isArabic = 0) {
    run_ = std::make_unique<ShellRun>("Tranning", data_.path());
    SaveLoad::SetInt("IsArabic", isArabic);
    run_->Start();
    run_->Frames(1);
    start_ = run_->engine().time().time();
    return *run_;
  }
  // Runs until `t` seconds of game time after the scene started.
  void At(double t) {
    while (run_->engine().time().time() < start_ + t - 1e-6) run_->Frames(1);
  }
  Tutor& tutor() { return *run_->Find("Tutor")->GetComponent<Tutor>(); }
  std::string How() { return tutor().How->text; }

  TempFolder data_{"data"};
  std::unique_ptr<ShellRun> run_;
  double start_ = 0;
};

// One row per step, sampled in its middle (game time from the scene's start).
TEST_F(Tutorial, TheScriptsStepsShowWhatThePlayerWouldDo) {
  struct Moment {
    double t;
    const char* hint;
    const char* score;
    int speed;
    bool hand1, hand2, webTutor, linked;
    float width;
  };
  const Moment moments[] = {
      {0.5, "", "0", 0, true, false, false, false, 0},
      {1.5, "touch and hold to Link", "0", 0, false, true, false, false, 0},
      {2.2, "touch and hold to Link", "0", 0, false, true, true, false, 0},
      {2.6, "touch and hold to Link", "0", 0, false, true, false, false, 0},
      {4.0, "touch and hold to Link", "1", 1, false, true, false, true, 0.1f},
      {7.5, "release", "1", -1, true, false, false, false, 0},
      {11.0, "touch and hold to Link", "2", 1, false, true, false, true, 0.1f},
      {14.0, "release", "2", -1, true, false, false, false, 0},
  };
  ShellRun& run = Run();
  EXPECT_EQ(SaveLoad::GetInt("Traning"), 1);
  Animator& anim = *tutor().ThePlayer->Anim;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.t);
    At(m.t);
    EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 0.9f);
    EXPECT_EQ(How(), m.hint);
    EXPECT_EQ(tutor().Score->text, m.score);
    EXPECT_EQ(tutor().speed, m.speed);
    EXPECT_EQ(run.Find("Hand1") != nullptr, m.hand1);
    EXPECT_EQ(run.Find("Hand2") != nullptr, m.hand2);
    EXPECT_EQ(run.Find("WebTutor") != nullptr, m.webTutor);
    EXPECT_EQ(anim.GetBool("Linked"), m.linked);
    EXPECT_FLOAT_EQ(tutor().TutorWebLine->startWidth, m.width);
    EXPECT_FLOAT_EQ(tutor().TutorWebLine->endWidth, m.width);
  }
}

// The line runs from the character's hand to the anchor of the current
// link; the character stays put until the first link, then rises forward
// while linked and sinks forward after each release. (Each wait starts at
// the frame the one before it ended, so the steps are timed by when the
// script changed the drift, not by the nominal times.)
TEST_F(Tutorial, TheCharacterDriftsOnlyOnceLinkedAndTheLineFollowsItsHand) {
  ShellRun& run = Run();
  Transform& character = tutor().ThePlayer->transform();
  LineRenderer& line = *tutor().TutorWebLine;
  Vec3 start = character.position();
  auto Until = [&](int speed) {
    for (int i = 0; i < 1000 && tutor().speed != speed; ++i) run.Frames(1);
    return std::pair{character.position(), run.engine().time().time()};
  };
  auto [linkedAt, linkedTime] = Until(1);
  EXPECT_EQ(linkedAt, start);
  EXPECT_EQ(line.GetPosition(1), Tutor::kFirstAnchor);
  run.Frames(1);
  // The line's start is set before the frame's drift.
  Vec3 hand = line.GetPosition(0) - (character.position() - Tutor::kRise * run.engine().time().deltaTime());
  EXPECT_NEAR(hand.x, Tutor::kHand.x, 1e-4f);
  EXPECT_NEAR(hand.y, Tutor::kHand.y, 1e-4f);
  auto [releasedAt, releasedTime] = Until(-1);
  struct Leg {
    Vec3 from, to;
    double seconds;
    Vec3 drift;
  };
  auto [secondAt, secondTime] = Until(1);
  EXPECT_EQ(line.GetPosition(1), Tutor::kSecondAnchor);
  for (const Leg& leg : {Leg{linkedAt, releasedAt, releasedTime - linkedTime, Tutor::kRise},
                         Leg{releasedAt, secondAt, secondTime - releasedTime, Tutor::kSink}}) {
    Vec3 moved = leg.to - leg.from;
    EXPECT_NEAR(moved.x, leg.drift.x * leg.seconds, 0.03f);
    EXPECT_NEAR(moved.y, leg.drift.y * leg.seconds, 0.03f);
  }
  EXPECT_NEAR(releasedTime - linkedTime, 3, 0.04);
  EXPECT_NEAR(secondTime - releasedTime, 4.1, 0.06);
}

// With "IsArabic" at 1 every hint is the shaped Arabic one; the flag is
// read again at every hint.
TEST_F(Tutorial, HintsFollowTheStoredLanguageEachTimeOneIsSet) {
  const std::string hold = ArabicShaper::Shape("ضغط مستمر لإطلاق الحبل", true, true);
  const std::string release = ArabicShaper::Shape("رفع الأصبع", true, true);
  ASSERT_NE(hold, "ضغط مستمر لإطلاق الحبل") << "the hint is shaped for display";
  Run(1);
  At(1.5);
  EXPECT_EQ(How(), hold);
  At(7.5);
  EXPECT_EQ(How(), release);
  SaveLoad::SetInt("IsArabic", 0);
  At(11.0);
  EXPECT_EQ(How(), "touch and hold to Link");
  SaveLoad::SetInt("IsArabic", 1);
  At(14.0);
  EXPECT_EQ(How(), release);
}

// The script ends by reloading the scene, which plays it again from the
// start; the scripted path never strikes a tower nor falls too low.
TEST_F(Tutorial, ItReloadsAtTheEndAndLoopsWithoutTheCharacterDying) {
  ShellRun& run = Run();
  At(15.7);
  EXPECT_EQ(LogStartingWith("Scene Tranning").size(), 1u);
  At(15.9);
  EXPECT_EQ(LogStartingWith("Scene Tranning").size(), 2u);
  EXPECT_EQ(How(), "") << "a fresh scene";
  // Two more loops (about 880 frames each).
  for (int i = 0; i < 2 * 950 && LogStartingWith("Scene Tranning").size() < 4; ++i) run.Frames(1);
  EXPECT_EQ(LogStartingWith("Scene Tranning").size(), 4u);
  EXPECT_EQ(LogStartingWith("Killed").size(), 0u);
  EXPECT_EQ(LogStartingWith("FirstTuch").size(), 0u);
  EXPECT_EQ(LogStartingWith("Tutor ").size(), 0u) << "no failure of the script";
}

}  // namespace
}  // namespace sky::test
