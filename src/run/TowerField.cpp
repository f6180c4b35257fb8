// The endless tower field: each tower, as it reaches the spawn trigger
// ahead of the view, asks for the next one; shelved towers of the chosen
// shape are moved forward before any new one is made.
#include "challenges/DailyChalenge.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "play/TowerScript.h"
#include "run/Manger.h"
#include "run/TowerPlacement.h"

namespace sky {

TowerScript* Manger::ShelvedTower(int num) {
  towers_.clear();
  engine().FindAllWithTag("Tower", towers_);
  TowerScript* found = nullptr;
  for (GameObject* o : towers_) {
    TowerScript* t = o->GetComponent<TowerScript>();
    if (!found && t && t->OnTheSheelf && t->Num == num) found = t;
  }
  return found;
}

void Manger::NewTower(float PosX, float PosY) {
  Random& random = engine().random();
  float gap = placement::Gap(Step, random);
  int direction = random.Range(1, 2);
  float offset = placement::Offset(Step, direction, random);
  float y = placement::Height(PosY, offset);
  float x = PosX + gap;
  if (SmallBuilding && Tower.size() >= 6) {
    LaySmallPair(x, y, PosX + placement::kMinGap, PosX + placement::GapLimit(Step));
    return;
  }
  int num = random.Range(0, 3);
  if (num >= static_cast<int>(Tower.size()) || num >= static_cast<int>(TowerSize.size())) {
    Log("No tower template ", num, ", no tower laid");
    return;
  }
  Vec3 at{x + TowerSize[num] * 0.5f, y, 0};
  if (TowerScript* shelved = ShelvedTower(num)) {
    shelved->Reuse();
    shelved->transform().SetPosition(at);
    return;
  }
  engine().Instantiate(Tower[num], at, Quat::AboutZ(transform().rotation()));
}

void Manger::LaySmallPair(float x, float y, float leftMin, float leftMax) {
  SmallBuilding = false;
  Random& random = engine().random();
  int small = random.Range(4, 5);
  engine().Instantiate(Tower[small], {x, placement::kHighest, 0}, Quat::AboutZ(transform().rotation()));
  int num = random.Range(0, 3);
  float r = random.Range(-2.0f, 2.0f);
  float cx = x + r;
  // Shifted by r alone, the tower could overlap the one that asked for it or
  // stand further than any gap of this step: its left edge keeps to the
  // gaps an ordinary placement could draw.
  if (num < static_cast<int>(TowerSize.size())) {
    float half = TowerSize[num] * 0.5f;
    if (cx - half < leftMin) cx = leftMin + half;
    if (cx - half > leftMax) cx = leftMax + half;
  }
  engine().Instantiate(Tower[num], {cx, y, 0}, Quat::AboutZ(transform().rotation()));
  Invoke("SmallReading", 2);
}

void Manger::Setps() {
  ++Step;
  if (Step <= 9) Invoke("Setps", 1);
  SaveLoad::SetInt(keys::Setps, Step);
}

void Manger::SmallReading() { SmallBuilding = true; }

}  // namespace sky
