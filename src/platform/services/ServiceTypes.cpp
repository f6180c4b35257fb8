/*
 * Registers the ad view under the name "HouseAdsView" and binds six operation names to its
 * methods; templates find them by these strings, so renaming one breaks its buttons.
 */
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/HouseAds.h"

namespace sky {

void RegisterServiceTypes(TypeRegistry& registry) {
  registry.Add<HouseAdsView>("HouseAdsView")
      .Op("CloseInterstitial", &HouseAdsView::CloseInterstitial)
      .Op("SkipVideo", &HouseAdsView::SkipVideo)
      .Op("CloseVideo", &HouseAdsView::CloseVideo)
      .Op("ClickBanner", &HouseAdsView::ClickBanner)
      .Op("ClickInterstitial", &HouseAdsView::ClickInterstitial)
      .Op("ClickVideo", &HouseAdsView::ClickVideo);
}

}  // namespace sky
