/*
 * Switches the stored "Player" between two slots with one button and keeps the button's picture in
 * step. The start reads the unlock flag and the score once, so later changes to either do not show
 * until the next start.
 */
#include "home/chracterSwiper.h"

#include <cmath>

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sky {

// A score of 1234 gives 82.27, cut to 82, then 8.2 percent. Nothing caps the result: 30000 gives
// 200.
float chracterSwiper::Progress(int totalScore) {
  return static_cast<float>(std::trunc(totalScore / 15000.0 * 1000) / 10);
}

void chracterSwiper::OnSceneStart() {
  BlackUnlocked = SaveLoad::GetInt(keys::BlackUnlock) == 1;
  spr = gameObject().GetComponent<UiImage>();
  Prog = Progress(SaveLoad::GetInt(keys::TotalScore));
  switch (SaveLoad::GetInt(keys::Player)) {
    case 1: Show(BlackLock, false); break;
    case 0: Show(RedLock, false); break;
    case 3: Show(Locked, true); break;
    default: break;
  }
}

void chracterSwiper::Show(const PictureRef& picture, bool withProgress) {
  if (spr) spr->picture = picture;
  if (PrgrsTxt) PrgrsTxt->text = withProgress ? FormatNumber(Prog) + " %" : "";
}

// Slot 3 leads back to 0 even with the unlock. Any slot without a branch of its own goes to 3.
void chracterSwiper::Charcter() {
  const std::int32_t player = SaveLoad::GetInt(keys::Player);
  if (BlackUnlocked && player == 0) {
    Log("1");
    Show(BlackLock, false);
    SaveLoad::SetInt(keys::Player, 1);
  } else if (BlackUnlocked && player == 1) {
    Log("2");
    Show(RedLock, false);
    SaveLoad::SetInt(keys::Player, 0);
  } else if (player == 3) {
    Log("3");
    Show(RedLock, false);
    SaveLoad::SetInt(keys::Player, 0);
  } else {
    Log("4");
    Show(Locked, true);
    SaveLoad::SetInt(keys::Player, 3);
  }
}

}  // namespace sky
