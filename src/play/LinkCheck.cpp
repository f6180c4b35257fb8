#include "play/LinkCheck.h"

#include <cmath>

#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "play/ThePlayer.h"
#include "play/TowerScript.h"
#include "run/Manger.h"

namespace sky {

void LinkCheck(const RayHit& hit, TowerScript* tower, ThePlayer& player) {
  // Credits, score, rewards and a level-up write many values: one write per store file.
  SaveLoad::Batch batch;
  TowerScript& t = Require(tower, "tower record on the linked object");
  player.box = hit.object().GetComponent<BoxShape>();
  // Without a run manager or a catalogue the link still scores below; the
  // credits need both.
  Manger* manager = player.Manger;
  int group = manager ? manager->Group() : 0;
  float fromCentre = std::fabs(hit.point.x - t.transform().position().x);
  if (manager) {
    if (group == 1 && !manager->ChalengDoned(7) && !t.Counted && fromCentre < 0.5f) manager->CheckDailyChalenge(7, 1);
    if (group == 3 && !manager->ChalengDoned(9) && !t.Counted && player.box &&
        fromCentre > player.box->worldSize().x * 0.5f - 0.5f)
      manager->CheckDailyChalenge(9, 1);
    if (player.GetOut && !manager->ChalengDoned(8)) {
      manager->CheckDailyChalenge(8, 1);
      player.GetOut = false;
    }
    if (player.JumpOver > 0 && !manager->ChalengDoned(6)) {
      manager->CheckDailyChalenge(6, player.JumpOver);
      player.JumpOver = 0;
    }
  }
  t.Crossed();
}

}  // namespace sky
