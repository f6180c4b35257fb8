/*
 * Applies the stored language once, in OnCreate, so a language changed later does not move or
 * switch anything here.
 */
#include "text/LangugeFix.h"

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"

namespace sky {

void LangugeFix::OnCreate() {
  if (TxtFix) {
    // The lookup replaces whatever the scene had set in Ar and Eng.
    Ar = transform().Find("Ar");
    Eng = transform().Find("Eng");
    Require(Ar, "child \"Ar\" of " + gameObject().Path());
    Require(Eng, "child \"Eng\" of " + gameObject().Path());
  }
  bool arabic = SaveLoad::GetInt(keys::IsArabic) == 1;
  if (TxtFix) {
    Ar->SetActive(arabic);
    Eng->SetActive(!arabic);
  }
  // Outside the TxtFix test, so the component can also serve only to move objects.
  if (LangugeShifter1) LangugeShifter1->transform().SetLocalPosition(arabic ? ArPos1 : EngPos1);
  if (LangugeShifter2) LangugeShifter2->transform().SetLocalPosition(arabic ? ArPos2 : EngPos2);
}

}  // namespace sky
