#pragma once
// The check that follows every link, run at the end of the frame of the
// link (the character starts it). It receives a copy of the linking hit.

#include "platform/physics/Physics.h"

namespace sky {

class ThePlayer;
class TowerScript;

// Credits what the link earned and scores it on the tower. Throws
// MissingObject when the linked object has no tower record.
void LinkCheck(const RayHit& hit, TowerScript* tower, ThePlayer& player);

}  // namespace sky
