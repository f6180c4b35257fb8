#pragma once
// On an object whose direct children "Ar" and "Eng" hold the two language
// variants: shows the one the stored language asks for when the object is
// created, and moves up to two other objects to their place for that language.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class GameObject;

class LangugeFix : public Component {
 public:
  bool TxtFix = true;  // switch the "Ar" and "Eng" children
  GameObject* Ar = nullptr;
  GameObject* Eng = nullptr;
  GameObject* LangugeShifter1 = nullptr;  // optional: moves with the language
  GameObject* LangugeShifter2 = nullptr;
  Vec3 EngPos1, ArPos1;  // local positions of LangugeShifter1
  Vec3 EngPos2, ArPos2;  // and of LangugeShifter2

  // A missing "Ar" or "Eng" child fails with a missing-object error before
  // anything is switched.
  void OnCreate() override;
};

}  // namespace sky
