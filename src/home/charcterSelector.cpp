#include "home/charcterSelector.h"

#include <cstdint>
#include <limits>

#include "home/HomeManger.h"
#include "home/MusicSave.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "text/ArabicShaper.h"

namespace sky {
namespace {

constexpr int kLastSlot = MusicSave::kSlots - 1;

// "Chr" as the panel can use it: one character per slot. A short or empty
// text (a damaged save, or one from before the first-start values) is padded
// with the first-start characters of the missing slots, so slot 0 stays owned
// and the others stay locked.
std::string Padded(std::string chr) {
  if (chr.size() >= static_cast<std::size_t>(MusicSave::kSlots)) return chr;
  Log("Chr \"", chr, "\" is shorter than the ", MusicSave::kSlots, " slots: padded");
  chr += MusicSave::kFirstUnlocks.substr(chr.size());
  return chr;
}

}  // namespace

void charcterSelector::OnSceneStart() {
  GameObject& manager = Require(engine().Find("Manger"), "object \"Manger\"");
  HomeManger = &Require(manager.GetComponent<sky::HomeManger>(), "HomeManger on \"Manger\"");
  HomeManger->UpdateCoins();
  SelectedCharacter = SaveLoad::GetInt(keys::Player);
  if (SelectedCharacter < 0 || SelectedCharacter > kLastSlot) {
    Log("Player ", SelectedCharacter, " is not a character slot: the panel shows slot 0");
    SelectedCharacter = 0;
  }
  Unlocked = Padded(SaveLoad::GetString(keys::Chr));
  if (Selected) Selected->color = Black;
  UpdateCharacter();
}

bool charcterSelector::Owned() const {
  const auto k = static_cast<std::size_t>(SelectedCharacter);
  return k < Unlocked.size() && k < CharacterFirstLatter.size() &&
         std::string_view(Unlocked).substr(k, 1) == CharacterFirstLatter[k];
}

int charcterSelector::Price() const {
  const auto k = static_cast<std::size_t>(SelectedCharacter);
  // A slot the scene gave no price or no letter cannot be bought.
  return k < CharacterPrice.size() && k < CharacterFirstLatter.size() ? CharacterPrice[k]
                                                                       : std::numeric_limits<int>::max();
}

void charcterSelector::UpdateCharacter() {
  const auto k = static_cast<std::size_t>(SelectedCharacter);
  UiImage& image = Require(Selected, "Selected (character picture)");
  if (k < AllCharacters.size()) image.overridePicture = AllCharacters[k];
  Text& label = Require(ThePriceTxt, "ThePriceTxt");
  if (Owned()) {
    image.color = White;
    label.text = SaveLoad::GetInt(keys::IsArabic) == 1 ? ArabicShaper::Shape("اختر", true, true) : "Select";
  } else {
    label.text = std::to_string(Price());
  }
}

void charcterSelector::RightLeft(int Right) {
  if (Selected) Selected->color = Black;
  const long next = long{SelectedCharacter} + Right;
  SelectedCharacter = next > kLastSlot ? 0 : (next < 0 ? kLastSlot : static_cast<int>(next));
  UpdateCharacter();
}

void charcterSelector::GetCharacter() {
  if (Owned()) {
    SaveLoad::SetInt(keys::Player, SelectedCharacter);
    gameObject().SetActive(false);
  } else if (const std::int32_t coins = SaveLoad::GetInt(keys::Coins); coins > Price()) {
    // One durable write per store file for the price, the unlock and the choice.
    SaveLoad::Batch batch;
    SaveLoad::SetInt(keys::Coins, coins - Price());
    const char digit = static_cast<char>('0' + SelectedCharacter);
    const std::string& letter = CharacterFirstLatter[static_cast<std::size_t>(SelectedCharacter)];
    std::string bought;
    bought.reserve(Unlocked.size());
    for (char c : Unlocked) {
      if (c == digit) bought += letter;
      else bought += c;
    }
    Unlocked = std::move(bought);
    SaveLoad::SetString(keys::Chr, Unlocked);
    SaveLoad::SetInt(keys::Player, SelectedCharacter);
    Log("Unlocked ", Unlocked);
    UpdateCharacter();
  } else {
    CancelInvoke();
    Invoke("CloseCoinsPop", 2);
    if (NoCoinPop) NoCoinPop->SetActive(true);
  }
  Require(HomeManger, "HomeManger").UpdateCoins();
}

void charcterSelector::CloseCoinsPop() {
  if (NoCoinPop) NoCoinPop->SetActive(false);
}

}  // namespace sky
