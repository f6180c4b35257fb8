#pragma once
// Removes a short-lived object (a hit effect, say) a set time of game time
// after its first frame.

#include "platform/core/Component.h"

namespace sky {

class destroyAfter : public Component {
 public:
  float After = 0;  // seconds, set in the template

  void OnSceneStart() override;
};

}  // namespace sky
