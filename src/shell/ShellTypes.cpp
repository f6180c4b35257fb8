#include "shell/ShellTypes.h"

#include "platform/core/TypeRegistry.h"
#include "shell/AdsManger.h"
#include "shell/AnalyticsService.h"

namespace sky {

void RegisterShellTypes(TypeRegistry& registry) {
  registry.Add<AdsManger>("AdsManger")
      .Field("initOnStart", &AdsManger::initOnStart)
      .Op("Init", &AdsManger::Init)
      .Op("showInterstitial", &AdsManger::showInterstitial)
      .Op("showInterstitialOrVideo", &AdsManger::showInterstitialOrVideo)
      .Op("showRewardedVideo", &AdsManger::showRewardedVideo)
      .Op("showBanner", &AdsManger::showBanner)
      .Op("hideBanner", &AdsManger::hideBanner);
  registry.Add<AnalyticsService>("AnalyticsService");
}

}  // namespace sky
