/*
 * Brings the home scene in line with the saved settings at start, then turns button presses and
 * the back key into stored settings, panel changes and scene loads. The saved values are the state
 * shared with the character panel and the first-start step, so the counters and the dancing figure
 * are redrawn from the store. A language change and a data reset both end by loading "Home" again,
 * so the scene starts afresh from what was just written.
 */
#include "home/HomeManger.h"

#include <cstdint>

#include "home/GiftDate.h"
#include "home/MusicSave.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/audio/AudioEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sky {
namespace {

void ShowNumber(Text* text, std::int32_t value) {
  if (text) text->text = std::to_string(value);
}

// Scales the alpha the icon has now, so repeated calls add up: 1 becomes 0.25, then 0.0625.
// SetAlpha gives the same result however often it runs.
void MultiplyAlpha(UiImage* icon, float factor) {
  if (icon) icon->color.a *= factor;
}

void SetAlpha(UiImage* icon, float alpha) {
  if (icon) icon->color.a = alpha;
}

}  // namespace

const char* HomeManger::IosStorePage() { return SKYSWING_IOS_DEVELOPER_PAGE; }
const char* HomeManger::AndroidStorePage() { return SKYSWING_ANDROID_DEVELOPER_PAGE; }

void HomeManger::OnSceneStart() {
  // Time runs again on the home screen, except while the first launch's
  // language question is open: that question freezes time until answered.
  const auto* question = engine().FindObjectOfType<MusicSave>();
  // A scene without a MusicSave counts as not asking, so time runs.
  if (!question || !question->Asking()) engine().time().SetTimeScale(1);

  FindAds();
  ShowBanner();
  if (OnIOS && MoreGamesButton) MoreGamesButton->SetActive(false);

  // The gift rules compare against this moment, so it is set before the two gift calls below.
  currentTime = LocalNow();
  Log("Date", WriteGiftDate(currentTime));
  ReadGiftDateAtStart();
  UpdateFreeUi();

  engine().audio().Post("Main", AudioAction::Play);
  engine().audio().Post("GameMusic", AudioAction::Stop);

  // A stored value other than 0 or 1 leaves both the volume and the picture as they are.
  const std::int32_t audio = SaveLoad::GetInt(keys::Audio);
  if (audio == 1) {
    engine().audio().SetMasterVolume(1);
    if (SoundPtn) SoundPtn->overridePicture = SoundOn;
  } else if (audio == 0) {
    engine().audio().SetMasterVolume(0);
    if (SoundPtn) SoundPtn->overridePicture = SoundOff;
  }

  MultiplyAlpha(SaveLoad::GetInt(keys::IsArabic) == 1 ? ArIcon : EnIcon, 0.25f);

  // Every button of the scene sounds its click, panels hidden at start included.
  for (const auto& object : engine().objects()) {
    // The listener captures this manager. An object that outlives the scene would keep that
    // pointer after the manager is gone, and gain one more click on each visit.
    if (object->keptAcrossLoads()) continue;
    std::vector<Button*> buttons;
    object->GetComponents(buttons);
    for (Button* b : buttons) b->AddListener([this] { Click(); });
  }

  // The double-gift button waits for a loaded video.
  CheckRewarded();
}

// One press closes one layer: the info panel first, then the settings. With neither open it
// toggles the quit panel, so a second press takes that away again.
void HomeManger::OnFrame() {
  if (!engine().input().backKeyDown()) return;
  Click();
  if (InfoBack && InfoBack->activeSelf()) {
    InfoBack->SetActive(false);
  } else if (SettingPanel && SettingPanel->activeSelf()) {
    SettingPanel->SetActive(false);
  } else {
    GameObject& quit = Require(QuitPanel, "QuitPanel");
    quit.SetActive(!quit.activeSelf());
  }
}

void HomeManger::Play() {
  HideBanner();
  engine().LoadScene("Gameplay");
}

// Toggles on the live volume, not on the stored value, so one press also replaces a stored value
// that is neither 0 nor 1.
void HomeManger::Mute() {
  AudioEvents& audio = engine().audio();
  if (audio.masterVolume() == 0) {
    audio.SetMasterVolume(1);
    SaveLoad::SetInt(keys::Audio, 1);
    if (SoundPtn) SoundPtn->overridePicture = SoundOn;
  } else {
    audio.SetMasterVolume(0);
    SaveLoad::SetInt(keys::Audio, 0);
    if (SoundPtn) SoundPtn->overridePicture = SoundOff;
  }
}

void HomeManger::ChangeLanguge(bool IsArabic) {
  const std::int32_t stored = SaveLoad::GetInt(keys::IsArabic);
  // Any value but 1 shows English everywhere, so a damaged one counts as
  // English here too: otherwise neither button could ever change it.
  if (stored != 0 && stored != 1) Log("IsArabic ", stored, " is neither language: read as English");
  // With 7 stored, English returns here and Arabic goes on to write 1. Returning early also spares
  // the chosen icon a second dimming.
  if (IsArabic == (stored == 1)) return;
  SaveLoad::SetInt(keys::IsArabic, IsArabic ? 1 : 0);
  Log("IsArabic = ", SaveLoad::GetInt(keys::IsArabic));
  MultiplyAlpha(IsArabic ? ArIcon : EnIcon, 0.25f);
  SetAlpha(IsArabic ? EnIcon : ArIcon, 1);
  engine().LoadScene("Home");
}

// Sound and language survive because they are read before the wipe and written back after it. The
// gift date restarts at the present moment and only the first character stays unlocked.
void HomeManger::ResetData() {
  const std::int32_t audio = SaveLoad::GetInt(keys::Audio);
  const std::int32_t arabic = SaveLoad::GetInt(keys::IsArabic);
  SaveLoad::DeleteAll();
  SaveLoad::SetString(keys::LastGiftDate, WriteGiftDate(LocalNow()));
  SaveLoad::SetInt(keys::Audio, audio);
  // Left at 0, this would make MusicSave take the reload for a first launch and ask the language
  // again.
  SaveLoad::SetInt(keys::firstStart, 1);
  SaveLoad::SetString(keys::Chr, MusicSave::kFirstUnlocks);
  SaveLoad::SetInt(keys::Traning, 1);
  SaveLoad::SetInt(keys::IsArabic, arabic);
  engine().LoadScene("Home");
}

// Sets fixed alphas because the scene start may have dimmed one icon already; multiplying again
// would leave it at 0.0625.
void HomeManger::MarkLanguageIcons(bool arabic) {
  SetAlpha(arabic ? ArIcon : EnIcon, 0.25f);
  SetAlpha(arabic ? EnIcon : ArIcon, 1);
}

void HomeManger::Quit() { engine().Quit(); }

void HomeManger::MoreGames() { engine().services().OpenURL(OnIOS ? IosStorePage() : AndroidStorePage()); }

void HomeManger::Click() { engine().audio().Post("Click", AudioAction::Play); }

void HomeManger::UpdateCoins() {
  ShowNumber(CoinsTxt, SaveLoad::GetInt(keys::Coins));
  ShowNumber(GemsTxt, SaveLoad::GetInt(keys::Gems));
  ShowNumber(RankTXT, SaveLoad::GetInt(keys::Level));
  ShowNumber(HighScoreTXT, SaveLoad::GetInt(keys::BestScore));
  for (GameObject* figure : Dancing)
    if (figure) figure->SetActive(false);
  const int slot = ShownSlot();
  // The slot is within 0 to 9, but the scene may list fewer figures or leave an entry unset, so
  // both are tested.
  if (slot < static_cast<int>(Dancing.size()) && Dancing[slot]) Dancing[slot]->SetActive(true);
}

void HomeManger::ShowCounters() {
  ShowNumber(CoinsTxt, SaveLoad::GetInt(keys::Coins));
  ShowNumber(GemsTxt, SaveLoad::GetInt(keys::Gems));
}

int HomeManger::ShownSlot() {
  const std::int32_t stored = SaveLoad::GetInt(keys::Player);
  if (stored >= 0 && stored < MusicSave::kSlots) return stored;
  // A damaged or foreign save: fall back to the character everyone owns,
  // and store it so the run creates the same one.
  Log("Player ", stored, " is not a character slot: slot 0 chosen");
  SaveLoad::SetInt(keys::Player, 0);
  return 0;
}

}  // namespace sky
