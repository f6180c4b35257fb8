#pragma once
// What the game expects of an advertising SDK: initialise once with the
// application key, the ad types wanted and the player's consent; banner,
// interstitial and rewarded-video listeners; show, hide and is-loaded by
// ad-type mask; the phone's runtime-permission requests. The house-ad
// provider (HouseAds.h) ships behind it; a real SDK goes behind the same
// interface without touching the game.
//
// Every callback arrives on the main loop, during a frame, never inside the
// call that caused it. A listener that goes away must be dropped first
// (DropListener), after which it hears nothing more.

#include <string>
#include <string_view>

namespace sky {

// Ad-type codes; they combine by bitwise OR into a mask.
namespace AdType {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;          // a banner, wherever it is shown
inline constexpr int BannerBottom = 8;    // a banner at the bottom of the screen
inline constexpr int RewardedVideo = 128;
// Every banner placement a mask may name.
inline constexpr int AnyBanner = Banner | BannerBottom;
}  // namespace AdType

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void OnBannerLoaded(bool isPrecache) {}
  virtual void OnBannerFailedToLoad() {}
  virtual void OnBannerShown() {}
  virtual void OnBannerClicked() {}
  virtual void OnBannerExpired() {}
};

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void OnInterstitialLoaded(bool isPrecache) {}
  virtual void OnInterstitialFailedToLoad() {}
  virtual void OnInterstitialShown() {}
  virtual void OnInterstitialClosed() {}
  virtual void OnInterstitialClicked() {}
  virtual void OnInterstitialExpired() {}
};

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded(bool isPrecache) {}
  virtual void OnRewardedVideoFailedToLoad() {}
  virtual void OnRewardedVideoShown() {}
  virtual void OnRewardedVideoFinished(double amount, const std::string& name) {}
  virtual void OnRewardedVideoClosed(bool finished) {}
  virtual void OnRewardedVideoExpired() {}
  virtual void OnRewardedVideoClicked() {}
};

// Answers of the runtime-permission request: 0 granted, anything else refused.
class PermissionListener {
 public:
  virtual ~PermissionListener() = default;
  virtual void WriteExternalStorageResponse(int result) {}
  virtual void AccessCoarseLocationResponse(int result) {}
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  virtual void SetTesting(bool on) = 0;
  virtual void SetSmartBanners(bool on) = 0;
  virtual void SetBannerAnimation(bool on) = 0;
  virtual void SetBannerBackground(bool on) = 0;
  // Starts loading the types of `adTypes`. The key is the build's secret:
  // an SDK never writes it anywhere in the clear.
  virtual void Initialize(std::string_view appKey, int adTypes, bool hasConsent) = 0;
  virtual bool initialized() const = 0;

  // One listener of each kind; null drops it.
  virtual void SetBannerListener(BannerListener* listener) = 0;
  virtual void SetInterstitialListener(InterstitialListener* listener) = 0;
  virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
  // Asks for the phone's runtime permissions; the answers go to `listener`.
  virtual void RequestPermissions(PermissionListener* listener) = 0;
  // Forgets every listener that is part of `object` (the complete object,
  // as dynamic_cast<const void*> gives it) wherever it is registered or
  // awaited, so nothing is ever delivered to an object that has gone.
  virtual void DropListener(const void* object) = 0;

  // Shows an ad of the mask's type when one is loaded; false otherwise.
  virtual bool Show(int adTypes, std::string_view placement = {}) = 0;
  virtual void Hide(int adTypes) = 0;
  // An ad of the mask's type is ready to show.
  virtual bool IsLoaded(int adTypes) const = 0;

  // Called by the engine at the start of every frame with the real seconds
  // of the last one: delivers the callbacks gathered since, on the main
  // loop (an SDK that calls back on threads of its own queues them for this).
  virtual void Pump(float realSeconds) {}
};

}  // namespace sky
