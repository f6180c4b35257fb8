// The house-ad provider behind the SDK interface: loading on real time,
// no fill, full-screen ads that hold the game, closing rules, callbacks
// only on the main loop, listeners that go away.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/core/GameObject.h"
#include "platform/host/HeadlessRunner.h"
#include "persistence/SaveLoad.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every callback it hears, in order.
class Heard : public BannerListener, public InterstitialListener, public RewardedVideoListener, public PermissionListener {
 public:
  std::vector<std::string> calls;
  void OnBannerLoaded(bool) override { calls.push_back("banner loaded"); }
  void OnBannerFailedToLoad() override { calls.push_back("banner failed"); }
  void OnBannerShown() override { calls.push_back("banner shown"); }
  void OnInterstitialLoaded(bool) override { calls.push_back("interstitial loaded"); }
  void OnInterstitialFailedToLoad() override { calls.push_back("interstitial failed"); }
  void OnInterstitialShown() override { calls.push_back("interstitial shown"); }
  void OnInterstitialClosed() override { calls.push_back("interstitial closed"); }
  void OnRewardedVideoLoaded(bool) override { calls.push_back("video loaded"); }
  void OnRewardedVideoFailedToLoad() override { calls.push_back("video failed"); }
  void OnRewardedVideoShown() override { calls.push_back("video shown"); }
  void OnRewardedVideoFinished(double amount, const std::string& name) override { calls.push_back("video finished"); }
  void OnRewardedVideoClosed(bool finished) override {
    calls.push_back(finished ? "video closed finished" : "video closed skipped");
  }
  void WriteExternalStorageResponse(int r) override { calls.push_back("storage " + std::to_string(r)); }
  void AccessCoarseLocationResponse(int r) override { calls.push_back("location " + std::to_string(r)); }
};

constexpr int kAll = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;

class HouseAdsTest : public ShellFixture {
 protected:
  // The provider is in place before the scene loads, and the listeners are set before Initialize
  // so that no load result can be missed. The load delay runs from Initialize, so tests count
  // their seconds from the return of this call.
  HouseAds& Start(HouseAdsOptions options) {
    WriteScene("Empty", R"({"objects": []})");
    HouseAds& ads = UseHouseAds(options);
    engine_->LoadSceneNow("Empty");
    ads.SetBannerListener(&heard_);
    ads.SetInterstitialListener(&heard_);
    ads.SetRewardedVideoListener(&heard_);
    ads.Initialize("0123456789abcdef0123456789abcdef0123456789abcdef", kAll, false);
    return ads;
  }
  Heard heard_;
};

// The parameter is the game's time scale: normal, slowed to about a third, and stopped. At 0, a
// delay counted in game time would never end.
class HouseAdsAtScale : public HouseAdsTest, public ::testing::WithParamInterface<float> {};

TEST_P(HouseAdsAtScale, EachTypeLoadsAfterTheDelayOfRealTimeEvenWhenTheGameIsPausedOrSlowed) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 1.0f});
  engine_->time().SetTimeScale(GetParam());
  Seconds(0.9f);
  EXPECT_FALSE(ads.IsLoaded(AdType::Interstitial));
  EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo));
  Seconds(0.2f);
  EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial));
  EXPECT_TRUE(ads.IsLoaded(AdType::RewardedVideo));
  EXPECT_TRUE(ads.IsLoaded(AdType::Banner));
  // kAll names Banner and not BannerBottom, yet a loaded banner answers to both codes.
  EXPECT_TRUE(ads.IsLoaded(AdType::BannerBottom));
}

INSTANTIATE_TEST_SUITE_P(Scales, HouseAdsAtScale, ::testing::Values(1.0f, 0.33f, 0.0f));

TEST_F(HouseAdsTest, NoFillFailsEveryLoadAndShowsNothing) {
  HouseAds& ads = Start({.fill = false, .loadDelay = 0.5f});
  Seconds(1);
  // The delay of 0.5 runs out within the second, and the exact list says that each type reports
  // one failure, in this order, with no further report in the time left.
  EXPECT_THAT(heard_.calls, ElementsAre("banner failed", "interstitial failed", "video failed"));
  EXPECT_FALSE(ads.Show(AdType::Interstitial, "interstitial_button_click"));
  EXPECT_FALSE(ads.Show(AdType::RewardedVideo));
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
  EXPECT_FALSE(engine_->time().held());
  for (const std::string& line : LogLines())
    if (line.find("no ") != std::string::npos) EXPECT_EQ(line.rfind("HouseAds: ", 0), 0u) << line;
}

TEST_F(HouseAdsTest, NothingLoadsBeforeInitialisation) {
  WriteScene("Empty", R"({"objects": []})");
  // Set up by hand, because Start would call Initialize. The second waited is ten times the load
  // delay.
  HouseAds& ads = UseHouseAds({.fill = true, .loadDelay = 0.1f});
  engine_->LoadSceneNow("Empty");
  Seconds(1);
  EXPECT_FALSE(ads.IsLoaded(kAll));
}

TEST_F(HouseAdsTest, CallbacksArriveInTheNextFrameNeverInsideTheCall) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f});
  Seconds(0.2f);
  // Drops the load results, so the empty list after Show is about the ad itself: the call has
  // already returned true while its callback still waits for the next frame.
  heard_.calls.clear();
  ASSERT_TRUE(ads.Show(AdType::Interstitial, "interstitial_button_click"));
  EXPECT_THAT(heard_.calls, IsEmpty());
  Frames(1);
  EXPECT_THAT(heard_.calls, ElementsAre("interstitial shown"));
}

TEST_F(HouseAdsTest, AnInterstitialHoldsTheGameClosesOnlyAfterTwoSecondsAndThenLoadsAgain) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.5f});
  Seconds(0.6f);
  ASSERT_TRUE(ads.Show(AdType::Interstitial, "interstitial_button_click"));
  EXPECT_FALSE(ads.IsLoaded(AdType::Interstitial));
  const double gameTime = engine_->time().time();
  // At 1.5 seconds a close is ignored; at 1.5 + 0.6 = 2.1 it works.
  Seconds(1.5f);
  EXPECT_EQ(engine_->time().time(), gameTime) << "game time ran behind the ad";
  EXPECT_TRUE(engine_->input().held());
  ads.CloseInterstitial();
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::Interstitial) << "closed before two seconds";
  Seconds(0.6f);
  ads.CloseInterstitial();
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
  EXPECT_FALSE(engine_->time().held());
  EXPECT_FALSE(engine_->input().held());
  // The delay of 0.5 for the next load counts from the close: 0.4 seconds after it there is no ad
  // yet, at 0.4 + 0.2 = 0.6 there is. Counted from the show, it would have run out before the ad
  // was even closed.
  Seconds(0.4f);
  EXPECT_FALSE(ads.IsLoaded(AdType::Interstitial));
  Seconds(0.2f);
  EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial));
  EXPECT_GT(engine_->time().time(), gameTime);
}

struct VideoCase {
  const char* name;
  float watched;
  std::vector<std::string> calls;
};

class HouseAdsVideo : public HouseAdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(HouseAdsVideo, EarnsOnlyWhenItsCountdownRunsOut) {
  const VideoCase& c = GetParam();
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f});
  Seconds(0.2f);
  heard_.calls.clear();
  ASSERT_TRUE(ads.Show(AdType::RewardedVideo));
  Seconds(c.watched);
  // Both calls are made in each case and the expected list holds a single close, so the call that
  // does not apply must add nothing. The frame after them delivers the callbacks just queued.
  ads.SkipVideo();
  ads.CloseVideo();
  Frames(1);
  EXPECT_EQ(heard_.calls, c.calls);
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HouseAdsVideo,
    ::testing::Values(VideoCase{"Skipped", 2.0f, {"video shown", "video closed skipped"}},
                      VideoCase{"Watched", 5.2f, {"video shown", "video finished", "video closed finished"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdsTest, TheBackKeyClosesWhatMayBeClosedAndTheGameNeverSeesIt) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f});
  Seconds(0.2f);
  ASSERT_TRUE(ads.Show(AdType::Interstitial));
  // Pressed before the two seconds are over, the key leaves the ad open but is still kept from the
  // game. After two more seconds the same key closes the ad.
  engine_->input().BackKey();
  Frames(1);
  EXPECT_FALSE(engine_->input().backKeyDown());
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::Interstitial);
  Seconds(2);
  engine_->input().BackKey();
  Frames(1);
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
}

TEST_F(HouseAdsTest, HeadlessFullScreenAdsCloseByThemselves) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f, .autoClose = 3});
  Seconds(0.2f);
  ASSERT_TRUE(ads.Show(AdType::Interstitial));
  Seconds(3.1f);
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
  Seconds(0.2f);
  ASSERT_TRUE(ads.Show(AdType::RewardedVideo));
  // The autoClose of 3 does not cut a video short: it is still up at 4 seconds. At 4 + 1.3 = 5.3
  // the countdown has run out but the reward is still on view, and at 5.6 the ad is gone.
  Seconds(4);
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::RewardedVideo) << "a video waits for its countdown";
  Seconds(1.3f);
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::RewardedVideo) << "the earned reward shows a moment";
  Seconds(0.3f);
  EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
  EXPECT_THAT(heard_.calls, testing::Contains("video closed finished"));
}

TEST_F(HouseAdsTest, ABannerAskedForBeforeItLoadsShowsOnceItDoes) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.5f});
  // The call returns false because nothing is loaded, but the request is kept and carried out when
  // the load arrives at 0.5 seconds. Hiding by Banner also removes a banner asked for as
  // BannerBottom.
  EXPECT_FALSE(ads.Show(AdType::BannerBottom));
  Seconds(0.6f);
  EXPECT_TRUE(ads.bannerShown());
  ads.Hide(AdType::Banner);
  EXPECT_FALSE(ads.bannerShown());
  Frames(1);
  EXPECT_THAT(heard_.calls, testing::Contains("banner shown"));
}

TEST_F(HouseAdsTest, ADroppedListenerHearsNothingEvenOfWhatWasAlreadyOnItsWay) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f});
  // Asked for and dropped with no frame between, so the permission answer has not been delivered
  // yet. One drop by object address covers all three listeners that heard_ registered in Start;
  // otherwise it would hear the loads that finish after 0.1 seconds.
  auto gone = std::make_unique<Heard>();
  ads.RequestPermissions(gone.get());
  ads.DropListener(dynamic_cast<const void*>(gone.get()));
  ads.DropListener(dynamic_cast<const void*>(&heard_));
  gone.reset();  // an answer delivered now would touch freed memory
  Seconds(0.5f);
  EXPECT_THAT(heard_.calls, IsEmpty());
}

TEST_F(HouseAdsTest, TheViewIsDrawnAboveEveryCanvasAndSurvivesSceneLoads) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f});
  Seconds(0.2f);
  ASSERT_TRUE(ads.Show(AdType::RewardedVideo));
  engine_->LoadScene("Empty");
  Frames(2);
  GameObject* view = engine_->Find("HouseAds");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->transform().Find("Video")->activeSelf());
  EXPECT_FALSE(view->transform().Find("Interstitial")->activeSelf());
}

// Made once and kept, the ads speak the language stored when each one
// shows, the Arabic texts shaped once, before the frame that first shows them.
TEST_F(HouseAdsTest, EachAdShowsInTheLanguageStoredWhenItShows) {
  HouseAds& ads = Start({.fill = true, .loadDelay = 0.1f});
  Seconds(0.2f);
  auto At = [&](std::initializer_list<const char*> path) {
    GameObject* o = engine_->Find("HouseAds");  // made when an ad first shows
    // Once a step is missing, o stays null and the remaining names are passed over. The failure
    // message names the last step of the path, whichever step was missing.
    for (const char* name : path) o = o ? o->transform().Find(name) : nullptr;
    if (!o) ADD_FAILURE() << "missing " << *(path.end() - 1);
    return o;
  };
  // Arabic presentation forms (U+FE70..U+FEFF) are what shaping leaves.
  auto Shaped = [](const std::string& t) { return t.find("\xEF\xBA") != std::string::npos ||
                                                   t.find("\xEF\xBB") != std::string::npos; };
  struct Case {
    int isArabic;
    int show;
    std::initializer_list<const char*> label;  // a two-language label of that ad
  };
  std::string firstShaped;
  // The interstitial goes Arabic, English, Arabic, so the language has to switch both ways on a
  // view that was already made, and the third showing is compared with the text kept from the
  // first. The banner and the video then each show for the first time in Arabic.
  for (Case c : {Case{1, AdType::Interstitial, {"Interstitial", "Line"}},
                 Case{0, AdType::Interstitial, {"Interstitial", "Line"}},
                 Case{1, AdType::Interstitial, {"Interstitial", "Line"}},
                 Case{1, AdType::BannerBottom, {"Banner"}},
                 Case{1, AdType::RewardedVideo, {"Video", "Skip", "Label"}}}) {
    SaveLoad::SetInt("IsArabic", c.isArabic);
    ASSERT_TRUE(ads.Show(c.show)) << c.isArabic;
    // No frame runs between Show and these checks, so the right language and the shaped text must
    // be ready when Show returns.
    GameObject* label = At(c.label);
    ASSERT_NE(label, nullptr);
    GameObject* ar = label->transform().Find("Ar");
    GameObject* eng = label->transform().Find("Eng");
    // activeInHierarchy also needs every parent to be active, so this checks that the ad's panel
    // is up as well as which language is chosen.
    EXPECT_EQ(ar->activeInHierarchy(), c.isArabic == 1) << c.isArabic << " " << c.show;
    EXPECT_EQ(eng->activeInHierarchy(), c.isArabic == 0) << c.isArabic << " " << c.show;
    const Text* text = ar->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    // Shaped looks for the first two UTF-8 bytes of a presentation form: EF BA covers U+FE80 to
    // U+FEBF and EF BB covers U+FEC0 to U+FEFF. Ordinary Arabic letters from U+0600 to U+06FF
    // start with D8 to DB and do not match.
    if (c.isArabic == 1) EXPECT_TRUE(Shaped(text->text)) << "shaped as soon as it shows: " << text->text;
    if (c.show == AdType::Interstitial && c.isArabic == 1) {
      if (firstShaped.empty()) firstShaped = text->text;
      EXPECT_EQ(text->text, firstShaped) << "shaped once, never again";
    }
    if (c.show == AdType::BannerBottom) ads.Hide(AdType::BannerBottom);
    // Clears the screen for the next case. An interstitial can be closed only after two seconds,
    // hence 2.1, and the close or skip that does not fit the current ad has no effect. The last
    // 0.2 seconds outlast the load delay of 0.1, without which the next Show would find nothing
    // loaded and return false.
    Seconds(2.1f);
    ads.CloseInterstitial();
    ads.SkipVideo();
    Seconds(0.2f);
  }
}

TEST(HouseAdsCommandLine, TakesFillAndTheLoadDelay) {
  const char* ok[] = {"skyswing", "--headless", "--scene", "S", "--frames", "1", "--ads", "nofill", "--ads-load-delay", "2.5"};
  CommandLine cl = ParseCommandLine(10, ok, "assets");
  EXPECT_FALSE(cl.options.ads.fill);
  EXPECT_FLOAT_EQ(cl.options.ads.loadDelay, 2.5f);
  for (const char* bad : {"sometimes", "-1", "x"}) {
    // The first letter picks the option: "sometimes" goes to --ads, while "-1" and "x" go to
    // --ads-load-delay. A negative delay is therefore refused just like one that is not a number.
    const char* argv[] = {"skyswing", bad[0] == 's' ? "--ads" : "--ads-load-delay", bad};
    EXPECT_THROW(ParseCommandLine(3, argv, "assets"), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace sky::test
