#pragma once
// The game's one facade over the advertising SDK (Engine::ads()): created
// with the first scene that brings it and kept across scene loads; copies
// brought by later scenes remove themselves. It initialises the SDK once
// with the player's stored consent ("GDPR"), hears the SDK's callbacks
// (they only write log lines: every reward is granted by the caller at the
// moment it asks for the video) and offers show, hide and is-loaded.

#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdsSdk.h"

namespace sky {

class AdsManger final : public Component,
                        public BannerListener,
                        public InterstitialListener,
                        public RewardedVideoListener,
                        public PermissionListener {
 public:
  // The live facade, or null; cleared when that facade goes.
  static AdsManger* instance;
  // The SDK application key of the build (a build setting).
  static std::string appKey;
  // The ad types asked for at initialisation: interstitial, banner, video.
  static constexpr int kAdTypes = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;
  static constexpr const char* kInterstitialPlacement = "interstitial_button_click";

  // True once the SDK has been initialised.
  bool Initialized = false;

  // --- set in scene files ---
  // A scene opened directly (a development run of "Gameplay") has had no
  // consent step: its facade initialises itself when the scene starts,
  // with whatever consent is stored.
  bool initOnStart = false;

  ~AdsManger() override;

  // Removes a later copy, or becomes the instance; asks for the runtime
  // permissions either way.
  void OnCreate() override;
  void OnSceneStart() override;

  void Init();
  void showInterstitial();
  void showInterstitialOrVideo();
  void showRewardedVideo();
  void showBanner();
  void hideBanner();
  bool isIntCached() const;
  bool isVideoCached() const;
  bool isBannerCached() const;

  // --- SDK callbacks ---
  void OnInterstitialFailedToLoad() override;
  void OnInterstitialShown() override;
  void OnInterstitialClosed() override;
  void OnInterstitialClicked() override;
  void OnBannerFailedToLoad() override;
  void OnBannerShown() override;
  void OnBannerClicked() override;
  void OnRewardedVideoFailedToLoad() override;
  void OnRewardedVideoShown() override;
  void WriteExternalStorageResponse(int result) override;
  void AccessCoarseLocationResponse(int result) override;

 private:
  AdsSdk& Sdk() const;
  AdsSdk* sdk_ = nullptr;  // the engine's, kept for the destructor
};

}  // namespace sky
