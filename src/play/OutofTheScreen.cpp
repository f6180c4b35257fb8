/*
 * Marks the character's exits from the view for challenge 8 and keeps a stored count of entries.
 */
#include "play/OutofTheScreen.h"

#include "challenges/DailyChalenge.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "play/ThePlayer.h"
#include "run/Manger.h"

namespace sky {

void OutofTheScreen::OnSceneStart() {
  Engine& e = engine();
  if (GameObject* m = e.Find("Manger")) Manger = m->GetComponent<sky::Manger>();
  if (GameObject* c = e.Find("DailyChalenge")) DailyChalenge = c->GetComponent<sky::DailyChalenge>();
  if (GameObject* p = e.FindWithTag("Player")) ThePlayer = p->GetComponent<sky::ThePlayer>();
}

void OutofTheScreen::OnTriggerEntered(BoxShape& other) {
  // The flag outlasts the entry: LinkCheck reads it at a later link, credits the challenge and
  // clears it.
  if (other.gameObject().CompareTag("Player") && Manger && DailyChalenge && ThePlayer && !Manger->ChalengDoned(8) &&
      DailyChalenge->ChalengGroup == 2)
    ThePlayer->GetOut = true;
  // Outside the condition, so it counts even when a lookup found nothing.
  SaveLoad::SetInt(keys::Jumper, SaveLoad::GetInt(keys::Jumper) + 1);
}

}  // namespace sky
