#include "tutorial/FirstHint.h"

#include <cmath>

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "play/ThePlayer.h"
#include "text/ArabicShaper.h"

namespace sky {

bool FirstHint::Wanted() {
  return SaveLoad::GetInt(keys::Traning) == 0 || SaveLoad::GetInt(keys::BestScore) == 0;
}

void FirstHint::OnSceneStart() {
  text_ = gameObject().GetComponent<Text>();
  GameObject* player = engine().FindWithTag("Player");
  player_ = player ? player->GetComponent<ThePlayer>() : nullptr;
  if (!text_ || !player_ || !Wanted()) {
    gameObject().SetActive(false);
    return;
  }
  text_->text = SaveLoad::GetInt(keys::IsArabic) == 1 ? ArabicShaper::Shape(kArabic) : std::string(kEnglish);
}

void FirstHint::OnFrame() {
  if (player_->FirstTuch || player_->Dead) {
    gameObject().SetActive(false);
    return;
  }
  // Out of the way of the pause and challenge panels while the run stands still.
  if (engine().time().timeScale() == 0.0f) {
    text_->color.a = 0;
    return;
  }
  // One slow breath every two seconds of game time.
  clock_ += engine().time().deltaTime();
  text_->color.a = 0.75f + 0.25f * std::cos(clock_ * 3.14159265f);
}

}  // namespace sky
