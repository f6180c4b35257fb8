/*
 * Settles the first-launch values before the home screen uses them. A zero "firstStart" marks a
 * first launch: OnCreate writes the defaults, opens the language question and stops time, and
 * SelectLanguge later stores the answer and starts time again. HomeManger checks Asking at its own
 * start so that it does not release the frozen time too early.
 */
#include "home/MusicSave.h"

#include <vector>

#include "home/HomeManger.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/audio/AudioEvents.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "text/EnglishArabicChanger.h"
#include "text/LangugeFix.h"

namespace sky {

void MusicSave::OnCreate() {
  SaveLoad::UseReflectionSerialiser();
  if (SaveLoad::GetInt(keys::firstStart) != 0) {
    if (TheName) TheName->SetActive(true);
  } else {
    SaveLoad::SetInt(keys::Audio, 1);
    SaveLoad::SetInt(keys::firstStart, 1);
    SaveLoad::SetString(keys::Chr, kFirstUnlocks);
    Require(LangPop, "LangPop").SetActive(true);
    engine().time().SetTimeScale(0);
  }
  // Read back from the store, so a first launch and a later one share this step. Values other than
  // 0 and 1 leave the volume alone.
  const std::int32_t audio = SaveLoad::GetInt(keys::Audio);
  if (audio == 1) engine().audio().SetMasterVolume(1);
  else if (audio == 0) engine().audio().SetMasterVolume(0);
}

void MusicSave::SelectLanguge(int IsArabic) {
  SaveLoad::SetInt(keys::IsArabic, IsArabic);
  engine().time().SetTimeScale(1);
  if (LangPop) LangPop->SetActive(false);
  // The scene read the language when it was built, before the question was
  // answered: switch its language pairs now rather than leave the first
  // home screen in the other language.
  for (const auto& object : engine().objects()) {
    if (object->destroyed() || object->keptAcrossLoads()) continue;
    std::vector<EnglishArabicChanger*> pairs;
    object->GetComponents(pairs);
    for (auto* pair : pairs) engine().Guard(*pair, "LangChanger", [&] { pair->LangChanger(); });
    std::vector<LangugeFix*> fixes;
    object->GetComponents(fixes);
    for (auto* fix : fixes) engine().Guard(*fix, "OnCreate", [&] { fix->OnCreate(); });
  }
  // Only 1 means Arabic; any other answer marks English.
  if (auto* home = engine().FindObjectOfType<HomeManger>()) home->MarkLanguageIcons(IsArabic == 1);
}

bool MusicSave::Asking() const { return LangPop && LangPop->activeSelf(); }

}  // namespace sky
