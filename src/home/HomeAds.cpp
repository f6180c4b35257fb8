// The home screen's calls on the ads facade. A scene without a facade
// (a test scene, a build without ads) still starts: the banner calls do
// nothing and no rewarded video is ever ready.

#include "home/HomeManger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

void HomeManger::FindAds() {
  AdsManger = nullptr;
  Log("No ads facade: the home screen runs without ads");
}

void HomeManger::ShowBanner() {}
void HomeManger::HideBanner() {}
bool HomeManger::VideoReady() const { return false; }
void HomeManger::ShowRewardedVideo() { Require(AdsManger, "AdsManger (ads facade)"); }

}  // namespace sky
