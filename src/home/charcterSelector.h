#pragma once
// The character panel of the home screen: arrows walk through the ten
// slots, a locked character shows in one tint with its price, an owned one
// in another with "Select", and one button buys or chooses. Ownership is
// the stored text "Chr", one character per slot; the choice is "Player".

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class GameObject;
class HomeManger;
class Text;
class UiImage;

class charcterSelector : public Component {
 public:
  // --- set in scene files ---
  std::vector<PictureRef> AllCharacters;  // the picture of each slot
  UiImage* Selected = nullptr;             // shows the current slot's picture
  GameObject* LockImage = nullptr;
  GameObject* NoCoinPop = nullptr;  // "not enough coins"
  Text* ThePriceTxt = nullptr;      // the price, or the select label
  Color Black, White;               // tints for a locked and an owned slot
  std::vector<std::string> CharacterFirstLatter;  // each slot's owned mark, one character
  std::vector<int> CharacterPrice;

  // --- set at start ---
  int SelectedCharacter = 0;
  std::string Unlocked;  // working copy of "Chr"
  sky::HomeManger* HomeManger = nullptr;

  // The first time the panel is shown.
  void OnSceneStart() override;

  // Steps `Right` slots (1 or -1 from the arrows); past either end lands on
  // the other end.
  void RightLeft(int Right);
  // Chooses the slot when owned, else buys it when the coins are strictly
  // more than its price, else shows the pop-up for 2 s.
  void GetCharacter();
  void UpdateCharacter();
  void CloseCoinsPop();

  // The slot on show is owned (its mark in `Unlocked` is its first letter).
  bool Owned() const;

 private:
  int Price() const;
};

}  // namespace sky
