#pragma once
// A one-button character toggle: without "BlackUnlock" it alternates
// between slots 0 and 3, with it between 0 and 1, and shows how far the
// player's total score has come toward 15000. It shares only "Player" with
// the character panel; the home scene uses the panel.

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sky {

class Text;
class UiImage;

class chracterSwiper : public Component {
 public:
  // --- set in scene files ---
  PictureRef BlackLock, RedLock, Locked;  // the button's picture for slots 1, 0 and 3
  Text* PrgrsTxt = nullptr;

  // --- set at start ---
  bool BlackUnlocked = false;
  UiImage* spr = nullptr;
  float Prog = 0;  // percent of 15000, one decimal, cut toward zero

  void OnSceneStart() override;
  void Charcter();

  // "TotalScore" as that percentage.
  static float Progress(int totalScore);

 private:
  void Show(const PictureRef& picture, bool withProgress);
};

}  // namespace sky
