#include "shell/ShellTypes.h"

#include "platform/audio/AudioTrigger.h"
#include "platform/core/TypeRegistry.h"
#include "shell/DontDestroy.h"
#include "shell/LevelManger.h"
#include "shell/OnlyMe.h"
#include "shell/StoryStarter.h"

namespace sky {

void RegisterShellTypes(TypeRegistry& registry) {
  // GoAfter takes two arguments, which a binding cannot give: GoToAfter and
  // AfterTime are its bindable form.
  registry.Add<LevelManger>("LevelManger")
      .Field("AfterT", &LevelManger::AfterT)
      .Op("GoTo", &LevelManger::GoTo)
      .Op("GoToAfter", &LevelManger::GoToAfter)
      .Op("AfterTime", &LevelManger::AfterTime)
      .Op("Click", &LevelManger::Click);
  registry.Add<StoryStarter>("StoryStarter").Field("tst", &StoryStarter::tst);
  registry.Add<DontDestroy>("DontDestroy");
  registry.Add<OnlyMe>("OnlyMe");
}

}  // namespace sky
