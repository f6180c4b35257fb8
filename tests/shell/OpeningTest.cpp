// The opening over the real scene files: splash, story, the consent
// question, then the home screen; each with a data folder of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellRun.h"
#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioTrigger.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "shell/AdsManger.h"

namespace sky::test {
namespace {

// Frames of 0.02 s.
constexpr long kSecond = 50;

class Opening : public ::testing::Test {
 protected:
  ShellRun& Run(const std::string& first, float timeScale = 1) {
    run_ = std::make_unique<ShellRun>(first, data_.path());
    run_->engine().time().SetTimeScale(timeScale);
    run_->Start();
    return *run_;
  }
  TempFolder data_{"data"};
  std::unique_ptr<ShellRun> run_;
};

// The splash resets the scale a scene may have left (a pause, the
// tutorial's 0.9) before it counts its two seconds.
TEST_F(Opening, SplashLeadsToTheStoryAfterTwoSecondsWhateverScaleItFinds) {
  for (float scale : {1.0f, 0.0f, 0.9f, 0.33f}) {
    SCOPED_TRACE(scale);
    ShellRun& run = Run("Splash", scale);
    SaveLoad::SetInt("NumRewardedAd", 3);
    run.Frames(2);  // written once the first frame is drawn
    EXPECT_EQ(SaveLoad::GetInt("NumRewardedAd"), 0);
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    long frames = 2 + run.FramesUntilScene("Story", 10 * kSecond);
    EXPECT_NEAR(frames, 2 * kSecond, 1);
  }
}

TEST_F(Opening, TheStoryStartsItsAnimationAndSoundTogetherAndEndsAfterSixteenSeconds) {
  ShellRun& run = Run("Story", 0);
  GameObject& story = *run.Find("Story");
  EXPECT_FALSE(story.GetComponent<Animator>()->enabled());
  EXPECT_FALSE(story.GetComponent<AudioTrigger>()->enabled());
  run.Frames(1);
  EXPECT_TRUE(story.GetComponent<Animator>()->enabled());
  EXPECT_EQ(run.audio().Count("Story", AudioAction::Play), 1);
  EXPECT_EQ(run.engine().time().timeScale(), 1);
  long frames = 1 + run.FramesUntilScene("Loading", 30 * kSecond);
  EXPECT_NEAR(frames, 16 * kSecond, 1);
}

// Lifting the finger (or releasing the mouse button) skips the story: the
// consent step comes at once, the story's sound stops with it, and the
// story's own timed move is gone with its scene.
TEST_F(Opening, ReleasingDuringTheStorySkipsToLoadingAndStopsTheSound) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "touch");
    ShellRun& run = Run("Story");
    run.Frames(5 * kSecond);
    Input& in = run.engine().input();
    if (mouse) in.MouseButton(true, {640, 360});
    else in.FingerDown(0, {640, 360});
    run.Frames(1);
    EXPECT_EQ(run.scene(), "Story") << "a press alone does not skip";
    if (mouse) in.MouseButton(false, {640, 360});
    else in.FingerUp(0, {640, 360});
    run.Frames(1);
    EXPECT_EQ(run.scene(), "Loading");
    EXPECT_EQ(run.audio().Count("Story", AudioAction::Stop), 1);
    // The question is open on a fresh install: time stands, Loading stays.
    run.Frames(15 * kSecond);
    EXPECT_EQ(run.scene(), "Loading");
    EXPECT_EQ(LogStartingWith("Scene Loading").size(), 1u);
  }
}

// The answer buttons' centres at 1280 x 720, as the README documents them.
constexpr Vec2 kYes{473, 193};
constexpr Vec2 kNo{807, 193};

TEST_F(Opening, TheFirstLaunchAsksWithTimeFrozenAndEitherAnswerStartsTheFacade) {
  struct Case {
    Vec2 button;
    bool consent;
    const char* sdkLine;
  };
  for (Case c : {Case{kYes, true, ", personalised"}, Case{kNo, false, ", not personalised"}}) {
    SCOPED_TRACE(c.consent);
    TempFolder data("answer");
    ShellRun run("Loading", data.path());
    run.Start();
    run.Frames(1);
    GameObject* ask = run.Find("AskAds");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(run.engine().time().timeScale(), 0);
    run.Frames(10 * kSecond);
    EXPECT_EQ(run.scene(), "Loading");
    ASSERT_NE(AdsManger::instance, nullptr);
    EXPECT_FALSE(AdsManger::instance->Initialized);

    run.Tap(c.button);
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    EXPECT_EQ(SaveLoad::GetBool("GDPR"), c.consent);
    EXPECT_TRUE(SaveLoad::GetBool("AdAsked"));
    EXPECT_TRUE(AdsManger::instance->Initialized);
    ASSERT_EQ(LogStartingWith("HouseAds: initialised").size(), 1u);
    EXPECT_NE(LogStartingWith("HouseAds: initialised")[0].find(c.sdkLine), std::string::npos);
    // Half a second of game time after the answer (the tap took one frame of it).
    EXPECT_NEAR(run.FramesUntilScene("Home", 5 * kSecond), kSecond / 2, 2);
  }
}

TEST_F(Opening, LaterLaunchesStartTheFacadeAtOnceAndAskAgainOnlyAfterTheDataIsCleared) {
  {
    ShellRun run("Loading", data_.path());
    run.Start();
    SaveLoad::SetBool("AdAsked", true);
    SaveLoad::SetBool("GDPR", false);
    run.Frames(1);
    EXPECT_FALSE(run.Find("AskAds") && run.Find("AskAds")->activeSelf()) << "no question";
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    ASSERT_NE(AdsManger::instance, nullptr);
    EXPECT_TRUE(AdsManger::instance->Initialized);
    EXPECT_NEAR(1 + run.FramesUntilScene("Home", 5 * kSecond), kSecond / 2, 2);
    EXPECT_FALSE(SaveLoad::GetBool("GDPR")) << "the step changes no stored answer";
  }
  SaveLoad::DeleteAll();  // the home screen's data reset
  {
    ShellRun run("Loading", data_.path());
    run.Start();
    run.Frames(1);
    ASSERT_NE(run.Find("AskAds"), nullptr);
    EXPECT_EQ(run.engine().time().timeScale(), 0);
  }
}

// The whole opening, as a player on a fresh install sees it: one facade
// from the splash on, kept in every scene after it.
TEST_F(Opening, TheWholeOpeningReachesHomeWithOneFacade) {
  ShellRun& run = Run("Splash");
  run.Frames(1);
  AdsManger* facade = AdsManger::instance;
  ASSERT_NE(facade, nullptr);
  ASSERT_GT(run.FramesUntilScene("Loading", 20 * kSecond), 0);
  run.Frames(2);
  EXPECT_EQ(AdsManger::instance, facade);
  EXPECT_EQ(run.Count("AdsManger"), 1);
  run.Tap(kYes);
  ASSERT_GT(run.FramesUntilScene("Home", 2 * kSecond), 0);
  run.Frames(2);
  EXPECT_EQ(AdsManger::instance, facade);
  EXPECT_EQ(run.Count("AnalyticsService"), 1);
  EXPECT_EQ(LogStartingWith("Scene "),
            (std::vector<std::string>{"Scene Splash", "Scene Story", "Scene Loading", "Scene Home"}));
}

// Small scenes: a consent step whose facade or panel is missing.
class BrokenConsent : public ::testing::Test {
 protected:
  TempFolder assets_{"assets"};
  TempFolder data_{"data"};
};

// Whatever fails in the step, the player still reaches the home screen,
// and the log says what was missing.
TEST_F(BrokenConsent, AMissingFacadeOrPanelNeverKeepsThePlayerInLoading) {
  assets_.Write("scenes/Home.json", R"({"objects": []})");
  struct Case {
    const char* what;
    bool asked;
    const char* missing;
  };
  for (Case c : {Case{"no facade, asked before", true, "missing object: AdsManger"},
                 Case{"no panel, never asked", false, "missing object: AskAds"}}) {
    SCOPED_TRACE(c.what);
    assets_.Write("scenes/Loading.json", R"({"objects": [{"name": "Loading", "components": [{"type": "Loading"}]}]})");
    ShellRun run("Loading", data_.path(), assets_.path());
    run.Start();
    SaveLoad::SetBool("AdAsked", c.asked);
    EXPECT_NEAR(1 + run.FramesUntilScene("Home", 5 * kSecond), kSecond / 2, 2);
    std::vector<std::string> failures = LogStartingWith("Loading Loading OnSceneStart: ");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.missing), std::string::npos) << failures[0];
  }
}

}  // namespace
}  // namespace sky::test
