/*
 * Destroys its own game object on creation unless a build macro is nonzero.
 */
#include "home/DeveloperPanel.h"

#include "platform/core/Engine.h"

namespace sky {

// The macro must be defined, even as 0, to compile.
bool DeveloperPanel::Kept() { return SKYSWING_DEVELOPER_PANELS != 0; }

void DeveloperPanel::OnCreate() {
  if (!Kept()) {
    gameObject().SetActive(false);
    engine().Destroy(gameObject());
  }
}

}  // namespace sky
