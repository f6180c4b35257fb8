#pragma once
// The tower record, one on every tower object (tag "Tower"): what a tower
// knows about itself (scored, asked for its successor, shelved, linked how
// often, jumped over), its scoring when a link lands on it, its request for
// the next tower and its reuse. Its trigger zone, above the ledge, counts
// the character passing over it.

#include <vector>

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
  // Asks the run manager for the tower after this one (the spawn trigger).
  void NewTower();
  // Clears what a shelved tower must forget before it is laid again.
  void Reuse();

  // Tower start: a tower made during a physics step can be asked for its
  // successor before its scene start, so the collaborators are found as it
  // is created and looked for again whenever one is still missing.
  void OnCreate() override { FindCollaborators(); }
  void OnSceneStart() override { FindCollaborators(); }
  // The character entering the zone above the ledge.
  void OnTriggerEntered(BoxShape& other) override;

  // The collaborators still missing are looked for.
  void FindCollaborators();

 private:
  int Group() const;
  std::vector<BoxShape*> scratch_;  // the tower's shapes, reused by NewTower
};

}  // namespace sky
