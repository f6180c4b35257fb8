#pragma once
// On a panel of controls for testing (the gift's time shifts): a release
// build removes the panel when it is created, so its buttons never reach a
// player.

#include "platform/core/Component.h"

namespace sky {

class DeveloperPanel : public Component {
 public:
  // Whether this build keeps developer panels.
  static bool Kept();
  void OnCreate() override;
};

}  // namespace sky
