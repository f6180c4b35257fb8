/*
 * Binds the home screen's component classes to text names, together with the fields and methods
 * that can be reached by name. A Field entry pairs a name with a data member and an Op entry pairs
 * one with a method. The strings repeat the C++ spelling exactly, odd spellings included, so
 * renaming a member means deciding separately whether its string may change as well.
 */
#include "home/HomeTypes.h"

#include "home/CharacterLock.h"
#include "home/CharacterLook.h"
#include "home/DeveloperPanel.h"
#include "home/HomeManger.h"
#include "home/MusicSave.h"
#include "home/charcterSelector.h"
#include "home/chracterSwiper.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sky {

// Adds to the registry it is given and keeps no state of its own. A new home component needs its
// entry here to be known by name.
void RegisterHomeTypes(TypeRegistry& registry) {
  // The fields set in scene files are bound, while those found at start, such as currentTime and
  // AdsManger, are left out because the code fills them. MarkLanguageIcons is no Op either:
  // MusicSave calls it directly.
  registry.Add<HomeManger>("HomeManger")
      .Field("SoundPtn", &HomeManger::SoundPtn)
      .Field("SoundOff", &HomeManger::SoundOff)
      .Field("SoundOn", &HomeManger::SoundOn)
      .Field("QuitPanel", &HomeManger::QuitPanel)
      .Field("InfoBack", &HomeManger::InfoBack)
      .Field("SettingPanel", &HomeManger::SettingPanel)
      .Field("MoreGamesButton", &HomeManger::MoreGamesButton)
      .Field("ArIcon", &HomeManger::ArIcon)
      .Field("EnIcon", &HomeManger::EnIcon)
      .Field("OnIOS", &HomeManger::OnIOS)
      .Field("Days", &HomeManger::Days)
      .Field("GiftPanel", &HomeManger::GiftPanel)
      .Field("GiftVualeTxt", &HomeManger::GiftVualeTxt)
      .Field("GemImage", &HomeManger::GemImage)
      .Field("CoinImage", &HomeManger::CoinImage)
      .Field("CoinsTxt", &HomeManger::CoinsTxt)
      .Field("GemsTxt", &HomeManger::GemsTxt)
      .Field("Dancing", &HomeManger::Dancing)
      .Field("RankTXT", &HomeManger::RankTXT)
      .Field("HighScoreTXT", &HomeManger::HighScoreTXT)
      .Field("HowToPlayPanel", &HomeManger::HowToPlayPanel)
      .Field("RewardedPrize", &HomeManger::RewardedPrize)
      .Op("Play", &HomeManger::Play)
      .Op("Mute", &HomeManger::Mute)
      .Op("ChangeLanguge", &HomeManger::ChangeLanguge)
      .Op("ResetData", &HomeManger::ResetData)
      .Op("Quit", &HomeManger::Quit)
      .Op("MoreGames", &HomeManger::MoreGames)
      .Op("Click", &HomeManger::Click)
      .Op("UpdateCoins", &HomeManger::UpdateCoins)
      .Op("Achivment", &HomeManger::Achivment)
      .Op("Leaderbord", &HomeManger::Leaderbord)
      .Op("UpdateFreeUi", &HomeManger::UpdateFreeUi)
      .Op("GetGift", &HomeManger::GetGift)
      .Op("X2", &HomeManger::X2)
      .Op("CheckRewarded", &HomeManger::CheckRewarded)
      .Op("AddHours", &HomeManger::AddHours)
      .Op("AddDay", &HomeManger::AddDay)
      .Op("AddDays", &HomeManger::AddDays)
      .Op("CloseGiftPanel", &HomeManger::CloseGiftPanel);
  // SelectLanguge takes an int where HomeManger's ChangeLanguge takes a bool, so the two language
  // operations differ in argument type.
  registry.Add<MusicSave>("MusicSave")
      .Field("LangPop", &MusicSave::LangPop)
      .Field("TheName", &MusicSave::TheName)
      .Op("SelectLanguge", &MusicSave::SelectLanguge);
  // SelectedCharacter is bound, yet OnSceneStart overwrites it with the stored "Player", so a
  // value set beforehand does not last. GetCharacter passes the string "CloseCoinsPop" to a
  // delayed Invoke, so that name must stay the same in both places.
  registry.Add<charcterSelector>("charcterSelector")
      .Field("AllCharacters", &charcterSelector::AllCharacters)
      .Field("Selected", &charcterSelector::Selected)
      .Field("LockImage", &charcterSelector::LockImage)
      .Field("NoCoinPop", &charcterSelector::NoCoinPop)
      .Field("ThePriceTxt", &charcterSelector::ThePriceTxt)
      .Field("Black", &charcterSelector::Black)
      .Field("White", &charcterSelector::White)
      .Field("SelectedCharacter", &charcterSelector::SelectedCharacter)
      .Field("CharacterFirstLatter", &charcterSelector::CharacterFirstLatter)
      .Field("CharacterPrice", &charcterSelector::CharacterPrice)
      .Op("RightLeft", &charcterSelector::RightLeft)
      .Op("GetCharacter", &charcterSelector::GetCharacter)
      .Op("UpdateCharacter", &charcterSelector::UpdateCharacter)
      .Op("CloseCoinsPop", &charcterSelector::CloseCoinsPop);
  // Only data is bound here; this type offers no operation by name.
  registry.Add<CharacterLock>("CharacterLock")
      .Field("Selector", &CharacterLock::Selector)
      .Field("Marks", &CharacterLock::Marks)
      .Field("PriceShift", &CharacterLock::PriceShift);
  // BlackUnlocked, spr and Prog are computed in OnSceneStart and therefore not bound.
  registry.Add<chracterSwiper>("chracterSwiper")
      .Field("BlackLock", &chracterSwiper::BlackLock)
      .Field("RedLock", &chracterSwiper::RedLock)
      .Field("Locked", &chracterSwiper::Locked)
      .Field("PrgrsTxt", &chracterSwiper::PrgrsTxt)
      .Op("Charcter", &chracterSwiper::Charcter);
  registry.Add<CharacterLook>("CharacterLook")
      .Field("Parts", &CharacterLook::Parts)
      .Field("Colors", &CharacterLook::Colors)
      .Field("WebStart", &CharacterLook::WebStart)
      .Field("WebEnd", &CharacterLook::WebEnd)
      .Field("Figure", &CharacterLook::Figure);
  // Bound by name alone, with no fields or operations.
  registry.Add<DeveloperPanel>("DeveloperPanel");
}

}  // namespace sky
