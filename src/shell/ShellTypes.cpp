/*
 * Makes the shell components usable from scene files: Add gives a type its name, Field exposes a
 * member to set, and Op a method to bind to. The strings are what scenes refer to, so changing one
 * means changing the scenes that use it.
 */
#include "shell/ShellTypes.h"

#include "platform/audio/AudioTrigger.h"
#include "platform/core/TypeRegistry.h"
#include "shell/AdsManger.h"
#include "shell/DontDestroy.h"
#include "shell/LevelManger.h"
#include "shell/Loading.h"
#include "shell/OnlyMe.h"
#include "shell/StoryStarter.h"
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
  // GoAfter takes two arguments, which a binding cannot give: GoToAfter and
  // AfterTime are its bindable form.
  registry.Add<LevelManger>("LevelManger")
      .Field("AfterT", &LevelManger::AfterT)
      .Op("GoTo", &LevelManger::GoTo)
      .Op("GoToAfter", &LevelManger::GoToAfter)
      .Op("AfterTime", &LevelManger::AfterTime)
      .Op("Click", &LevelManger::Click);
  // StoryStarter::OnSceneStart requires tst, so a scene using this component has to set it.
  registry.Add<StoryStarter>("StoryStarter").Field("tst", &StoryStarter::tst);
  registry.Add<DontDestroy>("DontDestroy");
  // Nothing to set or bind, since all its work is done in OnCreate.
  registry.Add<OnlyMe>("OnlyMe");
  // Loading::OnSceneStart also names GoToHome as a string, so a rename has to cover both places.
  registry.Add<Loading>("Loading")
      .Field("AskAds", &Loading::AskAds)
      .Op("PersonilizeAds", &Loading::PersonilizeAds)
      .Op("GoToHome", &Loading::GoToHome);
  registry.Add<AnalyticsService>("AnalyticsService");
}

}  // namespace sky
