/*
 * Runs a click through the engine's guard, bound operation before listeners, and picks the graphic
 * and colours that show the button's state.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace sky {

void Button::Click() {
  if (!onClick.empty()) engine().Guard(*this, "onClick", [this] { onClick.Call(engine()); });
  if (listeners_.empty()) return;
  // A copy, so a listener may add or remove listeners while they run.
  const std::vector<std::function<void()>> listeners = listeners_;
  // Each listener gets its own guard, so a failing one does not keep the rest from running.
  for (const auto& listener : listeners) engine().Guard(*this, "onClick", [&] { listener(); });
}

Graphic* Button::target() const { return targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>(); }

ButtonLook Button::Look(bool held) const {
  if (!interactable) return {disabledColor, nullptr};
  if (held) return {pressedColor, pressedPicture.empty() ? nullptr : &pressedPicture};
  return {normalColor, nullptr};
}

}  // namespace sky
