#pragma once
// The countdown of the continue offer, on the countdown text of the
// continue panel: from the moment the text first becomes active it shows
// "4", "3", "2", "1", "0", one every 0.33 s of game time (one real second
// at the offer's speed of 0.33). Before the first step the text is the
// scene's.

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace sky {

class Text;

class Counter : public Component {
 public:
  static constexpr float kStep = 0.33f;

  Text* TimerTxt = nullptr;  // the text on its own object

  void OnCreate() override;

 private:
  Routine Countdown();
};

}  // namespace sky
