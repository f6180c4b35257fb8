/*
 * Passes the game's ad requests to the SDK and keeps one facade alive between scenes. OnCreate
 * takes the SDK pointer and settles which copy is the instance, Init configures and starts the
 * SDK, and the show, hide and loaded calls then go straight through without checking Initialized.
 */
#include "shell/AdsManger.h"

#include <cstdio>
#include <exception>

#include "game/BuildSettings.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

AdsManger* AdsManger::instance = nullptr;
// Filled during static initialisation, so Init uses the key as it was then.
std::string AdsManger::appKey{BuildSettings::AdsAppKey()};

AdsManger::~AdsManger() {
  // Nothing may call back into a facade that has gone, nor find it.
  if (sdk_) sdk_->DropListener(this);
  // A removed duplicate must not clear the pointer to the facade that stays.
  if (instance == this) instance = nullptr;
}

// The fallback serves calls made before OnCreate has stored the pointer.
AdsSdk& AdsManger::Sdk() const { return sdk_ ? *sdk_ : engine().ads(); }

void AdsManger::OnCreate() {
  sdk_ = &engine().ads();
  // A facade already being destroyed does not count, so a new one can take its place.
  if (instance && !instance->destroying()) {
    engine().Destroy(gameObject());
  } else {
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
  }
  // Also reached by a duplicate just marked for removal, which is then the listener until its
  // destructor drops it.
  sdk_->RequestPermissions(this);
}

void AdsManger::OnSceneStart() {
  // The instance check keeps a duplicate from starting the SDK.
  if (initOnStart && instance == this && !Initialized) Init();
}

void AdsManger::Init() {
  if (Initialized) return;
  try {
    AdsSdk& sdk = Sdk();
    sdk.SetTesting(false);
    sdk.SetSmartBanners(true);
    sdk.SetBannerAnimation(true);
    sdk.SetBannerBackground(false);
    // Consent is read at this moment; a later change to the stored value is not passed on from
    // here.
    sdk.Initialize(appKey, kAdTypes, SaveLoad::GetBool("GDPR"));
    sdk.SetBannerListener(this);
    sdk.SetInterstitialListener(this);
    sdk.SetRewardedVideoListener(this);
    // Set last, so a throw above leaves it false and another Init call repeats the whole sequence.
    Initialized = true;
  } catch (const std::exception& e) {
    std::fprintf(stdout, "%s\n", e.what());
    std::fflush(stdout);
    // Rethrown after logging, so the caller still learns of the failure.
    throw;
  }
}

void AdsManger::showInterstitial() { Sdk().Show(AdType::Interstitial, kInterstitialPlacement); }
void AdsManger::showInterstitialOrVideo() { Sdk().Show(AdType::Interstitial); }
void AdsManger::showRewardedVideo() { Sdk().Show(AdType::RewardedVideo); }
// Shown by position, but hidden and queried as plain Banner, the type named in kAdTypes.
void AdsManger::showBanner() { Sdk().Show(AdType::BannerBottom); }
void AdsManger::hideBanner() { Sdk().Hide(AdType::Banner); }
bool AdsManger::isIntCached() const { return Sdk().IsLoaded(AdType::Interstitial); }
bool AdsManger::isVideoCached() const { return Sdk().IsLoaded(AdType::RewardedVideo); }
bool AdsManger::isBannerCached() const { return Sdk().IsLoaded(AdType::Banner); }

void AdsManger::OnInterstitialFailedToLoad() { Log("Interstitial failed"); }
void AdsManger::OnInterstitialShown() { Log("Interstitial opened"); }
void AdsManger::OnInterstitialClosed() { Log("Interstitial closed"); }
void AdsManger::OnInterstitialClicked() { Log("Interstitial clicked"); }
void AdsManger::OnBannerFailedToLoad() { Log("Banner failed"); }
void AdsManger::OnBannerShown() { Log("Banner opened"); }
void AdsManger::OnBannerClicked() { Log("banner clicked"); }
void AdsManger::OnRewardedVideoFailedToLoad() { Log("Rewarded Video failed"); }
void AdsManger::OnRewardedVideoShown() { Log("Rewarded Video opened"); }

// Zero means granted; any other result is logged as refused.
void AdsManger::WriteExternalStorageResponse(int result) {
  Log(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted" : "WRITE_EXTERNAL_STORAGE permission grant refused");
}

void AdsManger::AccessCoarseLocationResponse(int result) {
  Log(result == 0 ? "ACCESS_COARSE_LOCATION permission granted" : "ACCESS_COARSE_LOCATION permission grant refused");
}

}  // namespace sky
