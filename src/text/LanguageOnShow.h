#pragma once
// On an object made once and kept across scenes (the house ads): each time
// it is shown, shows the "Eng" or "Ar" objects below it as the stored
// language asks, since the player may have changed the language since it was
// last shown. The texts under an "Ar" object are shaped for display the
// first time they are shown, before that frame is drawn.

#include "platform/core/Component.h"

namespace sky {

class GameObject;

class LanguageOnShow : public Component {
 public:
  // Reads "IsArabic" once per showing.
  void OnEnabled() override;

 private:
  void Apply(GameObject& object, bool arabic);
  void ShapeBelow(GameObject& object);

  bool shaped_ = false;  // the Arabic texts are in display order
};

}  // namespace sky
