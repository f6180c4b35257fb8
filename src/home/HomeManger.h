#pragma once
// The home screen's manager, on the object "Manger" of the "Home" scene: the
// counters and the chosen character's figure, the daily gift, the settings
// (sound, language, data reset), the back key and its quit panel, and Play.
// The gift's operations live in DailyGift.cpp.

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/services/Clock.h"

namespace sky {

class AdsManger;
class Button;
class GameObject;
class Text;
class UiImage;

class HomeManger : public Component {
 public:
  // --- set in scene files ---
  UiImage* SoundPtn = nullptr;  // its override picture shows the sound state
  PictureRef SoundOff, SoundOn;
  GameObject* QuitPanel = nullptr;
  GameObject* InfoBack = nullptr;
  GameObject* SettingPanel = nullptr;
  GameObject* MoreGamesButton = nullptr;
  UiImage* ArIcon = nullptr;
  UiImage* EnIcon = nullptr;
  bool OnIOS = false;
  std::vector<UiImage*> Days;  // the eight day marks, each on a day tile with its own image
  GameObject* GiftPanel = nullptr;
  Text* GiftVualeTxt = nullptr;
  GameObject* GemImage = nullptr;
  GameObject* CoinImage = nullptr;
  Text* CoinsTxt = nullptr;
  Text* GemsTxt = nullptr;
  std::vector<GameObject*> Dancing;  // one figure per character slot
  Text* RankTXT = nullptr;
  Text* HighScoreTXT = nullptr;
  GameObject* HowToPlayPanel = nullptr;
  Button* RewardedPrize = nullptr;  // starts non-interactable; CheckRewarded enables it

  // --- found or set at start ---
  std::string Date;         // the gift date as read at start
  LocalSeconds currentTime;  // the moment the gift rules compare against
  sky::AdsManger* AdsManger = nullptr;

  void OnSceneStart() override;
  void OnFrame() override;  // the back key

  void Play();
  void Mute();
  void ChangeLanguge(bool IsArabic);
  void ResetData();
  void Quit();
  void MoreGames();
  void Click();
  void UpdateCoins();
  // After the first launch's language answer: the chosen language's icon
  // dimmed, the other at full opacity.
  void MarkLanguageIcons(bool arabic);
  void Achivment() {}
  void Leaderbord() {}

  // --- the daily gift ---
  int GiftV() const;
  void UpdateFreeUi();
  void GetGift();
  void X2();
  void CheckRewarded();
  void AddHours();
  void AddDay();
  void AddDays();
  void CloseGiftPanel();

  // The developer-page links of the two stores (build settings).
  static const char* IosStorePage();
  static const char* AndroidStorePage();

 private:
  void ReadGiftDateAtStart();
  void Claim(int times);
  void ShowCounters();  // coins and gems only
  void ShiftTime(std::chrono::seconds by);
  // The home figure for the stored slot; a slot with no figure shows slot 0.
  int ShownSlot();
  // --- the ads facade, through one source so a missing one never stops the start ---
  void FindAds();
  void ShowBanner();
  void HideBanner();
  bool VideoReady() const;
  void ShowRewardedVideo();
};

}  // namespace sky
