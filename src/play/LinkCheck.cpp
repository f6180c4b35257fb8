#include "play/LinkCheck.h"

#include "platform/core/Engine.h"
#include "play/TowerScript.h"

namespace sky {

void LinkCheck(const RayHit& hit, TowerScript* tower, ThePlayer& player) {
  // The challenge credits of a link (centre, edge, out of the screen, jumps)
  // arrive with the towers; scoring goes through the tower already.
  Require(tower, "tower record on the linked object").Crossed();
}

}  // namespace sky
