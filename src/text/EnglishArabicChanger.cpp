/*
 * Reads the stored language flag and switches the pair, hiding one object before it shows the
 * other.
 */
#include "text/EnglishArabicChanger.h"

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"

namespace sky {

void EnglishArabicChanger::LangChanger() {
  IsArabic = SaveLoad::GetInt(keys::IsArabic);
  // Required before either object is switched, so a missing counterpart leaves both as they were.
  GameObject& english = Require(EnglishShange, "EnglishShange of " + gameObject().Path());
  if (IsArabic == 1) {
    english.SetActive(false);
    gameObject().SetActive(true);
  } else {
    gameObject().SetActive(false);
    english.SetActive(true);
  }
}

}  // namespace sky
