#pragma once
// The consent step of the opening, in the "Loading" scene: on the first
// launch it asks whether advertising may be personalised (time frozen while
// the question is open), stores the answer and starts the ads facade with
// it; on later launches it starts the facade at once. Then "Home".

#include "platform/core/Component.h"

namespace sky {

class GameObject;

class Loading : public Component {
 public:
  // --- set in scene files ---
  GameObject* AskAds = nullptr;  // the question panel, hidden until needed

  // The move to "Home" is scheduled first, so nothing that fails after it
  // (no facade, no panel) can keep the player in this scene.
  void OnSceneStart() override;
  // The answer: stores "GDPR" then "AdAsked", and starts the facade.
  void PersonilizeAds(bool value);
  void GoToHome();
};

}  // namespace sky
