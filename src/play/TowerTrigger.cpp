/*
 * Sorts what enters the zone: objects with a tower record are shelved or asked for a successor,
 * and background images are recognised by name and passed to their parent's mover.
 */
#include "play/TowerTrigger.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "play/BackgroundMove.h"
#include "play/TowerScript.h"

namespace sky {

void TowerTrigger::OnTriggerEntered(BoxShape& other) {
  GameObject& o = other.gameObject();
  if (TowerScript* tower = o.GetComponent<TowerScript>()) {
    if (ToSeelf) tower->OnTheSheelf = true;
    else if (!tower->older) tower->NewTower();
    return;
  }
  if (!ToSeelf || o.name().empty() || o.name()[0] != 'B') return;
  Transform* parent = o.transform().parent();
  BackgroundMove* mover = parent ? parent->gameObject().GetComponent<BackgroundMove>() : nullptr;
  Require(mover, "BackgroundMove on the image's parent").SheftImg(o);
  Log("Triggerd");
}

}  // namespace sky
