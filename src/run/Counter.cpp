#include "run/Counter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace sky {

// The panel is authored hidden, so its text is created when the offer first
// shows it: that is when the countdown starts.
void Counter::OnCreate() {
  TimerTxt = gameObject().GetComponent<Text>();
  StartRoutine(Countdown());
}

Routine Counter::Countdown() {
  static const char* const kShown[] = {"4", "3", "2", "1", "0"};
  for (const char* shown : kShown) {
    co_await WaitSeconds{kStep};
    Require(TimerTxt, "Counter's TimerTxt (a Text on its object)").text = shown;
  }
}

}  // namespace sky
