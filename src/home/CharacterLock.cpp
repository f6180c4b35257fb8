/*
 * Keeps the lock marks and the price label in step with the slot the selector shows. The scene
 * start saves the label's resting place and alignment, each frame compares the slot and its
 * ownership with what was last applied, and Apply runs only on a difference.
 */
#include "home/CharacterLock.h"

#include "home/charcterSelector.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky {

void CharacterLock::OnSceneStart() {
  arabic_ = SaveLoad::GetInt(keys::IsArabic) == 1;
  Require(Selector, "Selector (the character panel)");  // logged once; the frames then do nothing
  if (Selector->ThePriceTxt) {
    label_ = Selector->ThePriceTxt->gameObject().GetComponent<RectTransform>();
    labelAlignment_ = Selector->ThePriceTxt->alignment;
  }
  if (label_) labelAt_ = label_->anchoredPosition;
}

void CharacterLock::OnFrame() {
  if (!Selector) return;
  const charcterSelector& selector = *Selector;
  const bool locked = !selector.Owned();
  // Ownership is compared as well as the slot, since buying the character on show changes only
  // that.
  if (selector.SelectedCharacter == shownSlot_ && locked == shownLocked_) return;
  shownSlot_ = selector.SelectedCharacter;
  shownLocked_ = locked;
  Apply(locked);
}

void CharacterLock::Apply(bool locked) {
  for (GameObject* mark : Marks) {
    if (mark && mark->activeSelf() != locked) mark->SetActive(locked);
  }
  Text* price = Selector->ThePriceTxt;
  if (!price || !label_) return;
  // Arabic reads from the right: the coin leads on that side, the number follows it.
  const float shift = arabic_ ? -PriceShift : PriceShift;
  // Measured from the saved position, so repeated changes do not drift: with labelAt_.x 10 and
  // PriceShift 20, the locked label sits at 30, or at -10 in Arabic.
  label_->anchoredPosition = locked ? Vec2{labelAt_.x + shift, labelAt_.y} : labelAt_;
  price->alignment = !locked ? labelAlignment_ : (arabic_ ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
}

}  // namespace sky
