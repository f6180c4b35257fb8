#include "shell/LevelManger.h"

#include "persistence/SaveLoad.h"
#include "platform/audio/AudioEvents.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace sky {

void LevelManger::GoTo(const std::string& LevelName) { engine().LoadScene(LevelName); }

void LevelManger::GoToAfter(const std::string& LevelName) { StartRoutine(GoAfter(LevelName, AfterT)); }

void LevelManger::AfterTime(float After) { AfterT = After; }

Routine LevelManger::GoAfter(std::string LevelName, float After) {
  co_await WaitSeconds{After};
  engine().LoadScene(std::move(LevelName));
}

Routine LevelManger::ResetRewardedAdCount() {
  co_await WaitNextFrame{};  // after the first frame is on screen
  SaveLoad::SetInt("NumRewardedAd", 0);
}

void LevelManger::Click() { engine().audio().Post("Click", AudioAction::Play); }

void LevelManger::OnSceneStart() {
  const std::string& scene = engine().activeSceneName();
  if (scene == "Splash") {
    // The scale survives scene loads: a game left paused must not freeze the splash.
    engine().time().SetTimeScale(1);
    StartRoutine(ResetRewardedAdCount());
    StartRoutine(GoAfter("Story", 2));
  } else if (scene == "Story") {
    engine().time().SetTimeScale(1);
    StartRoutine(GoAfter("Loading", 16));
  }
}

}  // namespace sky
