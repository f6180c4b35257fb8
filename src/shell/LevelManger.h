#pragma once
// The scene-change component: buttons in any scene bind to its operations,
// and in "Splash" and "Story" it runs the opening sequence (splash 2 s, then
// the story 16 s, then the consent step in "Loading"). Every wait counts
// game time, so none runs out while the time scale is 0.

#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace sky {

class LevelManger : public Component {
 public:
  // --- set in scene files ---
  float AfterT = 0;  // the delay of GoToAfter, seconds of game time

  // Loads `LevelName` at the end of this frame.
  void GoTo(const std::string& LevelName);
  // Loads `LevelName` after AfterT seconds of game time (the next frame when 0).
  void GoToAfter(const std::string& LevelName);
  void AfterTime(float After);
  // The timed step: waits `After` seconds of game time, then loads. Owned by
  // this component, so it is dropped when the scene goes first.
  Routine GoAfter(std::string LevelName, float After);
  // The button sound.
  void Click();

  // Splash: normal speed, "NumRewardedAd" back to 0 (written once the
  // first frame is drawn: a store write waits for the disk, and the
  // splash is the frame a starting game shows first), "Story" in 2 s.
  // Story: normal speed, "Loading" in 16 s. Elsewhere nothing.
  void OnSceneStart() override;

 private:
  Routine ResetRewardedAdCount();
};

}  // namespace sky
