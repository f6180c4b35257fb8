/*
 * Mirrors the run manager's gem count into a button and a text, rewriting them only when the count
 * differs from the one last shown.
 */
#include "run/GemOffer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/Manger.h"

namespace sky {

// The offer is authored hidden: this runs when it first shows.
void GemOffer::OnCreate() {
  if (!Offer) Offer = gameObject().GetComponent<Button>();
}

void GemOffer::OnEnabled() {
  if (!manger_) {
    GameObject* found = engine().Find("Manger");
    manger_ = found ? found->GetComponent<Manger>() : nullptr;
  }
  // Forgetting the shown count makes Refresh write both widgets on every opening, even when the
  // count is 0.
  shown_ = -1;
  Refresh();
}

void GemOffer::OnFrame() { Refresh(); }

void GemOffer::Refresh() {
  if (!manger_ || manger_->Gems == shown_) return;
  shown_ = manger_->Gems;
  if (Offer) Offer->interactable = shown_ >= 1;
  if (CountTxt) CountTxt->text = std::to_string(shown_);
}

}  // namespace sky
