// The ads facade: one instance across scenes, one initialisation with the
// stored consent, the SDK calls it makes, its log lines, and what happens
// when it goes.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "game/BuildSettings.h"
#include "persistence/SaveLoad.h"
#include "platform/core/GameObject.h"
#include "shell/AdsManger.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;

// An SDK that writes down what it is asked.
class RecordingSdk final : public AdsSdk {
 public:
  std::vector<std::string> calls;
  // The throw comes before the call is recorded, so a failed attempt leaves its settings in the
  // list but no "initialize" entry. With 1, the first attempt throws and the second goes through.
  int failInitialize = 0;  // so many Initialize calls throw
  bool loaded = true;
  BannerListener* banner = nullptr;
  InterstitialListener* interstitial = nullptr;
  RewardedVideoListener* video = nullptr;
  // Only DropListener removes entries, so one left here belongs to a listener that asked and has
  // not been dropped since.
  std::vector<PermissionListener*> askers;

  void SetTesting(bool on) override { calls.push_back(std::string("testing ") + (on ? "on" : "off")); }
  void SetSmartBanners(bool on) override { calls.push_back(std::string("smart banners ") + (on ? "on" : "off")); }
  void SetBannerAnimation(bool on) override { calls.push_back(std::string("banner animation ") + (on ? "on" : "off")); }
  void SetBannerBackground(bool on) override { calls.push_back(std::string("banner background ") + (on ? "on" : "off")); }
  void Initialize(std::string_view key, int types, bool consent) override {
    if (failInitialize > 0) {
      --failInitialize;
      throw std::runtime_error("no network");
    }
    calls.push_back("initialize " + std::string(key) + " " + std::to_string(types) + (consent ? " consent" : " no consent"));
  }
  // Stays false even after a successful Initialize, so a second Init that does nothing must rest
  // on the facade's own state and not on this answer.
  bool initialized() const override { return false; }
  void SetBannerListener(BannerListener* l) override { banner = l; calls.push_back("banner listener"); }
  void SetInterstitialListener(InterstitialListener* l) override { interstitial = l; calls.push_back("interstitial listener"); }
  void SetRewardedVideoListener(RewardedVideoListener* l) override { video = l; calls.push_back("video listener"); }
  void RequestPermissions(PermissionListener* l) override { askers.push_back(l); }
  // The caller passes the address of the whole object, while a stored pointer addresses one
  // interface inside it, and with several base classes those addresses can differ. Casting to
  // const void* gives the start of the complete object, so one call clears every role that object
  // holds here.
  void DropListener(const void* o) override {
    if (banner && dynamic_cast<const void*>(banner) == o) banner = nullptr;
    if (interstitial && dynamic_cast<const void*>(interstitial) == o) interstitial = nullptr;
    if (video && dynamic_cast<const void*>(video) == o) video = nullptr;
    std::erase_if(askers, [o](PermissionListener* l) { return dynamic_cast<const void*>(l) == o; });
  }
  bool Show(int types, std::string_view placement) override {
    calls.push_back("show " + std::to_string(types) + (placement.empty() ? "" : " " + std::string(placement)));
    return loaded;
  }
  void Hide(int types) override { calls.push_back("hide " + std::to_string(types)); }
  bool IsLoaded(int types) const override { return loaded; }
};

class AdsMangerTest : public ShellFixture {
 protected:
  // The engine takes ownership of the SDK, so the raw pointer has to be taken before the move; it
  // stays usable as long as the engine keeps that SDK. The recorder is in place before any scene
  // loads because a facade asks for permissions without waiting for Init. Both scenes hold an Ads
  // object, so going from First to Second brings a second facade.
  void SetUp() override {
    ShellFixture::SetUp();
    auto sdk = std::make_unique<RecordingSdk>();
    sdk_ = sdk.get();
    engine_->SetAds(std::move(sdk));
    WriteScene("First", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManger"}]}]})");
    WriteScene("Second", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManger"}]},
                                         {"name": "Other"}]})");
  }
  std::vector<AdsManger*> Facades() const {
    std::vector<AdsManger*> all;
    engine_->FindObjectsOfType(all);
    return all;
  }
  RecordingSdk* sdk_ = nullptr;
};

TEST_F(AdsMangerTest, InitialisesTheSdkOnceInOrderWithTheStoredConsent) {
  SaveLoad::SetBool("GDPR", true);
  engine_->LoadSceneNow("First");
  ASSERT_NE(AdsManger::instance, nullptr);
  AdsManger::instance->Init();
  AdsManger::instance->Init();
  const std::string key(BuildSettings::AdsAppKey());
  // The list must match exactly, so the second Init may add nothing and the listeners must follow
  // the initialisation. The 135 is 3 + 4 + 128, the codes that the operations test sees for the
  // interstitial, the hidden banner and the rewarded video.
  EXPECT_THAT(sdk_->calls, ElementsAre("testing off", "smart banners on", "banner animation on", "banner background off",
                                       "initialize " + key + " 135 consent", "banner listener",
                                       "interstitial listener", "video listener"));
  EXPECT_TRUE(AdsManger::instance->Initialized);
}

TEST_F(AdsMangerTest, WithoutConsentTheSdkIsStillInitialised) {
  SaveLoad::SetBool("GDPR", false);
  engine_->LoadSceneNow("First");
  AdsManger::instance->Init();
  EXPECT_THAT(sdk_->calls, testing::Contains("initialize " + std::string(BuildSettings::AdsAppKey()) + " 135 no consent"));
}

TEST_F(AdsMangerTest, AFailedInitialisationIsRaisedAndTriedAgainFromTheStart) {
  sdk_->failInitialize = 1;
  engine_->LoadSceneNow("First");
  AdsManger& ads = *AdsManger::instance;
  EXPECT_THROW(ads.Init(), std::runtime_error);
  EXPECT_FALSE(ads.Initialized);
  // Drops the settings recorded by the failed attempt. Without this, front() would find the first
  // attempt's "testing off" and the last check would hold even if the retry skipped the settings.
  sdk_->calls.clear();
  ads.Init();
  EXPECT_TRUE(ads.Initialized);
  EXPECT_EQ(sdk_->calls.front(), "testing off");
}

TEST_F(AdsMangerTest, ALaterSceneKeepsTheFirstFacadeOnly) {
  engine_->LoadSceneNow("First");
  AdsManger* first = AdsManger::instance;
  engine_->LoadScene("Second");
  // LoadScene does not switch at once as LoadSceneNow does; the frames leave time for the switch
  // and for the surplus facade to go.
  Frames(3);
  EXPECT_THAT(Facades(), ElementsAre(first));
  EXPECT_EQ(AdsManger::instance, first);
  // Both asked for the permissions; only the one that stays is still waiting.
  EXPECT_THAT(sdk_->askers, ElementsAre(first));
}

TEST_F(AdsMangerTest, TheInstanceAndTheListenersGoWithTheFacade) {
  engine_->LoadSceneNow("First");
  AdsManger::instance->Init();
  engine_->Destroy(*engine_->Find("Ads"));
  // The destruction gets a frame to take effect. Init had set all three listeners, so null below
  // means they were taken back.
  Frames(1);
  EXPECT_EQ(AdsManger::instance, nullptr);
  EXPECT_EQ(sdk_->banner, nullptr);
  EXPECT_EQ(sdk_->interstitial, nullptr);
  EXPECT_EQ(sdk_->video, nullptr);
  EXPECT_TRUE(sdk_->askers.empty());
}

TEST_F(AdsMangerTest, OperationsPassTheirTypeCodesAndPlacement) {
  engine_->LoadSceneNow("First");
  AdsManger& ads = *AdsManger::instance;
  sdk_->calls.clear();
  ads.showInterstitial();
  ads.showInterstitialOrVideo();
  ads.showRewardedVideo();
  ads.showBanner();
  ads.hideBanner();
  // Both interstitial calls send 3 and differ only in the placement. The banner is shown with 8
  // but hidden with 4.
  EXPECT_THAT(sdk_->calls, ElementsAre("show 3 interstitial_button_click", "show 3", "show 128", "show 8", "hide 4"));
}

TEST_F(AdsMangerTest, CallbacksWriteTheirLogLines) {
  engine_->LoadSceneNow("First");
  AdsManger& ads = *AdsManger::instance;
  ClearLog();
  ads.OnInterstitialLoaded(true);
  ads.OnInterstitialFailedToLoad();
  ads.OnInterstitialShown();
  ads.OnInterstitialClosed();
  ads.OnInterstitialClicked();
  ads.OnInterstitialExpired();
  ads.OnBannerLoaded(false);
  ads.OnBannerFailedToLoad();
  ads.OnBannerShown();
  ads.OnBannerClicked();
  ads.OnBannerExpired();
  ads.OnRewardedVideoLoaded(false);
  ads.OnRewardedVideoFailedToLoad();
  ads.OnRewardedVideoShown();
  ads.OnRewardedVideoFinished(1, "coins");
  ads.OnRewardedVideoClosed(true);
  ads.OnRewardedVideoExpired();
  ads.OnRewardedVideoClicked();
  // Only 0 counts as granted; 1 and -1 both write the refused line.
  for (int result : {0, 1, -1}) {
    ads.WriteExternalStorageResponse(result);
    ads.AccessCoarseLocationResponse(result);
  }
  // Nine of the eighteen ad callbacks write a line. The loaded and expired ones, and a video's
  // finish, close and click, are silent, so a line added to one of them breaks this exact list.
  EXPECT_THAT(LogLines(),
              ElementsAre("Interstitial failed", "Interstitial opened", "Interstitial closed", "Interstitial clicked",
                          "Banner failed", "Banner opened", "banner clicked", "Rewarded Video failed",
                          "Rewarded Video opened", "WRITE_EXTERNAL_STORAGE permission granted",
                          "ACCESS_COARSE_LOCATION permission granted", "WRITE_EXTERNAL_STORAGE permission grant refused",
                          "ACCESS_COARSE_LOCATION permission grant refused",
                          "WRITE_EXTERNAL_STORAGE permission grant refused",
                          "ACCESS_COARSE_LOCATION permission grant refused"));
}

// Over the real house ads: a scene opened directly starts its own facade.
TEST_F(AdsMangerTest, AFacadeAskedToInitialiseOnStartLoadsAdsAndHearsThePermissions) {
  HouseAds& ads = UseHouseAds({.fill = true, .loadDelay = 0.5f});
  WriteScene("Direct", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManger", "initOnStart": true}]}]})");
  engine_->LoadSceneNow("Direct");
  // Nothing here calls Init: the frames let the component start, initialise by itself and get its
  // permission answers. The ads come later, once 0.6 seconds have outlasted the load delay of 0.5.
  Frames(2);
  EXPECT_TRUE(AdsManger::instance->Initialized);
  EXPECT_TRUE(Logged("WRITE_EXTERNAL_STORAGE permission granted"));
  EXPECT_TRUE(Logged("ACCESS_COARSE_LOCATION permission granted"));
  Seconds(0.6f);
  EXPECT_TRUE(AdsManger::instance->isVideoCached());
  EXPECT_TRUE(AdsManger::instance->isIntCached());
  EXPECT_TRUE(AdsManger::instance->isBannerCached());
  EXPECT_TRUE(ads.initialized());
}

}  // namespace
}  // namespace sky::test
