// Points for every link (the square of one plus the towers passed), the
// bonus pop-up, the coin reward by level and the level-up.
#include <string>

#include "challenges/DailyChalenge.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "play/TowerScript.h"
#include "run/Manger.h"
#include "tutorial/RewardFx.h"

namespace sky {

void Manger::AddScore(float X) {
  PowerScore = 1;
  towers_.clear();
  engine().FindAllWithTag("Tower", towers_);
  for (GameObject* o : towers_) {
    TowerScript* t = o->GetComponent<TowerScript>();
    if (t && o->transform().position().x < X && !t->Counted) {
      t->Counted = true;
      ++PowerScore;
    }
  }
  int points = PowerScore * PowerScore;
  Log("AddScore ", points);
  int group = Group();
  if (PowerScore > 1) {
    if (BounsesTxt) BounsesTxt->text = "+" + std::to_string(points);
    if (BounseAnim) BounseAnim->SetTrigger("Start");
    if (!ChalengDoned(4) && PowerScore >= 2 && group == 1) CheckDailyChalenge(4, 1);
    if (!ChalengDoned(5) && PowerScore >= 3 && group == 2) CheckDailyChalenge(5, 1);
  }
  Score += points;
  if (!ChalengDoned(1) && group == 1) CheckDailyChalenge(1, points);
  if (!ChalengDoned(3) && group == 3) CheckDailyChalenge(3, points);
  if (ScoreText) ScoreText->text = std::to_string(Score);
}

void Manger::AddCoin() { ++Coins; }

int Manger::CoinReward(int level) {
  int rate = level <= 9 ? 10 : level <= 15 ? 20 : level <= 20 ? 30 : level <= 25 ? 40 : 50;
  return rate * level;
}

void Manger::GetCoins() {
  int reward = CoinReward(DailyChalenge ? DailyChalenge->Level : 1);
  Log("GetCoins ", reward);
  SaveLoad::SetInt(keys::Coins, SaveLoad::GetInt(keys::Coins) + reward);
  Coins = SaveLoad::GetInt(keys::Coins);
  if (CoinsTxt) CoinsTxt->text = std::to_string(Coins);
}

void Manger::LevelUp() {
  // One level per scene: a second completion pass over the same finished
  // level (a death credit, another skip) must not raise it again.
  if (levelledUp_) return;
  sky::DailyChalenge& catalogue = Require(DailyChalenge, "DailyChalenge (challenge catalogue)");
  levelledUp_ = true;
  for (int i = 0; i < 9; ++i) {
    SaveLoad::SetInt(PersistedKeys::ChalengDone(i), 0);
    SaveLoad::SetInt(PersistedKeys::ChallengeProgress(i + 1), 0);
  }
  if (catalogue.Level <= 30) ++catalogue.Level;
  for (UiImage* bar : ChalengValue)
    if (bar) bar->fillAmount = 1;
  if (RankAnimator) RankAnimator->SetTrigger("Complite");
  if (auto* fx = engine().FindObjectOfType<RewardFx>()) fx->Confetti();
  SaveLoad::SetInt(keys::Level, catalogue.Level);
  // The game's one source of gems: each level reached grants one.
  Gems = SaveLoad::GetInt(keys::Gems) + 1;
  SaveLoad::SetInt(keys::Gems, Gems);
  Log("LevelUp ", catalogue.Level);
}

}  // namespace sky
