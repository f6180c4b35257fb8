#pragma once
// The run manager of one run, on the object "Manger" of the run scene. For
// now it holds the run's city theme and the operations the character calls;
// set-up, tower placement, scoring and the continue offer come with the run.

#include "platform/core/Component.h"

namespace sky {

class Manger : public Component {
 public:
  // --- set in scene files ---
  int CityChanger = 1;  // the run's city theme, 1 to 3

  // Opens the continue offer after a death.
  void DoContinue();
  // Shows the end of the run.
  void EndGame();
  // Adds `amount` to the progress of challenge `n` (1 to 9).
  void CheckDailyChalenge(int n, int amount);
};

}  // namespace sky
