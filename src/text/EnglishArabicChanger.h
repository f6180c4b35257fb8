#pragma once
// On the Arabic object of an English/Arabic pair: shows the one of the pair
// that the stored language asks for, when the scene starts.

#include "platform/core/Component.h"

namespace sky {

class GameObject;

class EnglishArabicChanger : public Component {
 public:
  GameObject* EnglishShange = nullptr;  // the English counterpart
  int IsArabic = 0;                     // the flag as last read

  void OnSceneStart() override { LangChanger(); }
  // Reads "IsArabic": 1 shows this object and hides the English one;
  // anything else the other way round.
  void LangChanger();
};

}  // namespace sky
