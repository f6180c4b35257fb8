/*
 * Keeps one tower's record and passes its links and successor requests to the run manager, and its
 * jumps to the character. Crossing, placing and jump counting first look up any collaborator still
 * null, so they work even before scene start. Group reads 0 without a challenge catalogue, which
 * turns both challenge branches off.
 */
#include "play/TowerScript.h"

#include "challenges/DailyChalenge.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "play/ThePlayer.h"
#include "run/Manger.h"

namespace sky {

void TowerScript::FindCollaborators() {
  Engine& e = engine();
  if (!PlayerScript) {
    if (GameObject* p = e.FindWithTag("Player")) {
      Player = &p->transform();
      PlayerScript = p->GetComponent<ThePlayer>();
    }
  }
  if (!Manger) {
    if (GameObject* m = e.Find("Manger")) Manger = m->GetComponent<sky::Manger>();
  }
  if (e.activeSceneName() == "Tranning") {
    Tranning = true;
  } else if (!DailyChalenge) {
    if (GameObject* c = e.Find("DailyChalenge")) DailyChalenge = c->GetComponent<sky::DailyChalenge>();
  }
}

int TowerScript::Group() const { return DailyChalenge ? DailyChalenge->ChalengGroup : 0; }

void TowerScript::Crossed() {
  FindCollaborators();
  Counted = true;
  ++LinkedTime;
  sky::Manger& manager = Require(Manger, "Manger (run manager)");
  // At least three, not exactly three: a tower whose third link earned no credit can still earn it
  // on a later one, and the flag then stops a repeat.
  if (LinkedTime >= 3 && !Chalenged3Time && !manager.ChalengDoned(2) && Group() == 2) {
    manager.CheckDailyChalenge(2, 1);
    Chalenged3Time = true;
  }
  manager.AddScore(transform().position().x);
}

void TowerScript::NewTower() {
  FindCollaborators();
  older = true;
  float PosX = 0;
  std::vector<BoxShape*>& shapes = scratch_;
  shapes.clear();
  gameObject().GetComponents<BoxShape>(shapes);
  for (BoxShape* box : shapes)
    if (!box->isTrigger) PosX = box->worldSize().x * 0.5f + transform().position().x;
  Require(Manger, "Manger (run manager)").NewTower(PosX, transform().position().y);
}

void TowerScript::Reuse() {
  Counted = false;
  older = false;
  OnTheSheelf = false;
  ChickOlder = false;
}

void TowerScript::OnTriggerEntered(BoxShape& other) {
  if (!other.gameObject().CompareTag("Player") || JumpedOver) return;
  FindCollaborators();
  if (Group() != 3 || !Manger || Manger->ChalengDoned(6)) return;
  if (PlayerScript) ++PlayerScript->JumpOver;
  // Set only after the group and completion tests pass, so an entry that did not count leaves the
  // tower countable.
  JumpedOver = true;
}

}  // namespace sky
