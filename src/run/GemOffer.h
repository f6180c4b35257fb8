#pragma once
// The gem button of the continue offer shows what the player can do: the
// gems owned, in `CountTxt`, and the button itself dimmed (not interactable)
// while there is no gem to spend, so "1 gem" never invites a press that
// cannot work. It reads the run manager's `Gems` whenever the offer shows
// and follows it while the offer is up; the continue itself stays
// `Manger.BayGem`'s.

#include "platform/core/Component.h"

namespace sky {

class Button;
class Manger;
class Text;

class GemOffer : public Component {
 public:
  // --- set in scene files ---
  Button* Offer = nullptr;   // the gem button (default: the one on this object)
  Text* CountTxt = nullptr;  // shows the gems owned

  void OnCreate() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Refresh();

  Manger* manger_ = nullptr;
  int shown_ = -1;  // the count on show; -1 before the first
};

}  // namespace sky
