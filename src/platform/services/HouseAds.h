#pragma once
// The advertising provider that ships: the game's own house ads, offline,
// drawn by the game over everything else (the template
// assets/templates/HouseAds.json, kept across scene loads):
//   - a banner along the bottom of the screen;
//   - a full-screen interstitial that can be closed after two seconds;
//   - a rewarded "video": a five-second countdown that can be skipped; the
//     reward is earned when it runs out.
// Each type loads `loadDelay` real seconds after it is asked for (real time,
// so ads load while the game is paused or slowed), or fails to load when the
// provider is set to no fill; a shown interstitial or video loads again
// after it closes. While a full-screen ad shows, game time and the game's
// input are held, as they are behind a phone SDK's ad screen.
//
// Callbacks are gathered and delivered by Pump, at the start of a frame on
// the main loop. The provider's own log lines start with "HouseAds: ".

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/AdsSdk.h"

namespace sky {

class Engine;
class GameObject;
class HouseAdsView;
class Text;
class UiImage;

struct HouseAdsOptions {
  bool fill = true;          // false: every load fails (no ad to show)
  float loadDelay = 1;       // real seconds from a request to loaded (or failed)
  float retryDelay = 30;     // real seconds before a failed load is tried again
  // > 0: a full-screen ad closes by itself after this many real seconds (a
  // video half a second after its countdown ends, no sooner), so headless
  // runs never stick.
  float autoClose = 0;
};

class HouseAds final : public AdsSdk {
 public:
  static constexpr float kCloseAfter = 2;      // an interstitial can be closed after this
  static constexpr float kVideoLength = 5;     // the rewarded countdown
  static constexpr float kEarnedShownFor = 0.5f;  // headless: the earned reward shows this long
  static constexpr double kRewardAmount = 1;
  static constexpr const char* kRewardName = "continue";

  explicit HouseAds(Engine& engine, HouseAdsOptions options = {});
  ~HouseAds() override;

  // --- AdsSdk ---
  void SetTesting(bool on) override { testing_ = on; }
  void SetSmartBanners(bool on) override { smartBanners_ = on; }
  void SetBannerAnimation(bool on) override { bannerAnimation_ = on; }
  void SetBannerBackground(bool on) override { bannerBackground_ = on; }
  void Initialize(std::string_view appKey, int adTypes, bool hasConsent) override;
  bool initialized() const override { return initialized_; }
  void SetBannerListener(BannerListener* listener) override { banner_.listener = listener; }
  void SetInterstitialListener(InterstitialListener* listener) override { interstitial_.listener = listener; }
  void SetRewardedVideoListener(RewardedVideoListener* listener) override { video_.listener = listener; }
  void RequestPermissions(PermissionListener* listener) override;
  void DropListener(const void* object) override;
  bool Show(int adTypes, std::string_view placement = {}) override;
  void Hide(int adTypes) override;
  bool IsLoaded(int adTypes) const override;
  void Pump(float realSeconds) override;

  // --- what tests and the view look at ---
  enum class FullScreen { None, Interstitial, RewardedVideo };
  FullScreen fullScreen() const { return fullScreen_; }
  bool bannerShown() const { return bannerShown_; }
  bool hasConsent() const { return consent_; }
  int adTypes() const { return adTypes_; }
  // Real seconds the full-screen ad has been up.
  float shownFor() const { return shownFor_; }
  const HouseAdsOptions& options() const { return options_; }
  // A changed fill applies to the next load; loads under way keep their time.
  void SetOptions(const HouseAdsOptions& options) { options_ = options; }
  bool smartBanners() const { return smartBanners_; }

  // --- the view's buttons ---
  void CloseInterstitial();  // the close button, once it shows
  void SkipVideo();          // before the countdown ends: no reward
  void CloseVideo();         // after it: rewarded
  void ClickBanner();
  void ClickInterstitial();
  void ClickVideo();
  void ViewGone() { view_ = nullptr; }

 private:
  enum class Load { Idle, Loading, Loaded, Failed };
  struct Slot {
    Load state = Load::Idle;
    float wait = 0;  // real seconds to the end of the load (or the retry)
  };
  enum class Event {
    BannerLoaded, BannerFailed, BannerShown, BannerClicked,
    InterstitialLoaded, InterstitialFailed, InterstitialShown, InterstitialClosed, InterstitialClicked,
    VideoLoaded, VideoFailed, VideoShown, VideoFinished, VideoClosedFinished, VideoClosedSkipped, VideoClicked,
    StoragePermission, LocationPermission,
  };

  void Request(Slot& slot);
  void Advance(Slot& slot, float realSeconds, Event loaded, Event failed, const char* what);
  struct Posted {
    Event event;
    PermissionListener* asker = nullptr;  // for the permission answers
  };
  void Post(Event e, PermissionListener* asker = nullptr) { events_.push_back({e, asker}); }
  void Deliver(const Posted& p);
  void CloseFullScreen();
  void Hold(bool held);
  void EnsureView();
  void UpdateView();

  Engine& engine_;
  HouseAdsOptions options_;
  bool testing_ = false, smartBanners_ = false, bannerAnimation_ = false, bannerBackground_ = true;
  bool initialized_ = false;
  bool consent_ = false;
  int adTypes_ = 0;
  struct {
    BannerListener* listener = nullptr;
    Slot slot;
  } banner_;
  struct {
    InterstitialListener* listener = nullptr;
    Slot slot;
  } interstitial_;
  struct {
    RewardedVideoListener* listener = nullptr;
    Slot slot;
  } video_;
  bool bannerWanted_ = false;  // shown as soon as it loads
  bool bannerShown_ = false;
  FullScreen fullScreen_ = FullScreen::None;
  float shownFor_ = 0;
  bool videoEarned_ = false;
  // Gathered during a frame, delivered by the next Pump; two lists so a
  // callback that asks for more never changes the list being delivered.
  std::vector<Posted> events_, delivering_;
  HouseAdsView* view_ = nullptr;
  bool viewTried_ = false;
};

// The drawn house ads: the root of the HouseAds template. Its operations
// are what the template's buttons call.
class HouseAdsView : public Component {
 public:
  ~HouseAdsView() override;

  void CloseInterstitial();
  void SkipVideo();
  void CloseVideo();
  void ClickBanner();
  void ClickInterstitial();
  void ClickVideo();

 private:
  friend class HouseAds;
  HouseAds* ads_ = nullptr;
  GameObject* banner_ = nullptr;
  GameObject* interstitial_ = nullptr;
  GameObject* interstitialClose_ = nullptr;
  Text* interstitialWait_ = nullptr;
  GameObject* video_ = nullptr;
  GameObject* videoSkip_ = nullptr;
  GameObject* videoClose_ = nullptr;
  Text* videoCount_ = nullptr;
  GameObject* videoEarned_ = nullptr;
  UiImage* videoBar_ = nullptr;
};

}  // namespace sky
