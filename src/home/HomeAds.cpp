// The home screen's calls on the ads facade. A scene without a facade
// (the home screen opened on its own, a build without ads) still starts:
// the banner calls do nothing and no rewarded video is ever ready.

#include "home/HomeManger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/AdsManger.h"

namespace sky {

void HomeManger::FindAds() {
  AdsManger = engine().FindObjectOfType<sky::AdsManger>();
  if (!AdsManger) Log("No ads facade: the home screen runs without ads");
}

void HomeManger::ShowBanner() {
  if (AdsManger) AdsManger->showBanner();
}

void HomeManger::HideBanner() {
  if (AdsManger) AdsManger->hideBanner();
}

bool HomeManger::VideoReady() const { return AdsManger && AdsManger->isVideoCached(); }

void HomeManger::ShowRewardedVideo() { Require(AdsManger, "AdsManger (ads facade)").showRewardedVideo(); }

}  // namespace sky
