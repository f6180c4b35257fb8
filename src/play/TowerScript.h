#pragma once
// The tower record, one on every tower object (tag "Tower"): what a tower
// knows about itself. Its start, its successor request, its reuse and its
// scoring come with the towers; for now a link reaches Crossed() and stops.

#include "platform/core/Component.h"

namespace sky {

class Transform;
class ThePlayer;
class Manger;
class DailyChalenge;

class TowerScript : public Component {
 public:
  Transform* Player = nullptr;          // the character's position
  ThePlayer* PlayerScript = nullptr;    // the character controller
  sky::Manger* Manger = nullptr;        // the run manager
  bool Counted = false;                 // scored, by a link or as a tower passed over
  bool older = false;                   // already asked for its successor
  bool OnTheSheelf = false;             // shelved behind the view, free for reuse
  int Num = 0;                          // index of this tower's kind (set on the template)
  bool ChickOlder = false;
  int LinkedTime = 0;                   // links to this tower
  bool Chalenged3Time = false;          // the third-link challenge was credited
  bool JumpedOver = false;              // counted once as jumped over
  sky::DailyChalenge* DailyChalenge = nullptr;  // absent in the tutorial
  bool Tranning = false;                // in the tutorial scene

  // Once per link to this tower, from the link check.
  void Crossed();
};

}  // namespace sky
