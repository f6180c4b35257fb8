/*
 * Shows or hides its whole object and fills its rectangle with the background colour.
 */
#include "platform/ui/Panel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiPainter.h"

namespace sky {

void Panel::Show() { SetShown(true); }
void Panel::Hide() { SetShown(false); }
void Panel::Toggle() { SetShown(!gameObject().activeSelf()); }
void Panel::SetShown(bool shown) { gameObject().SetActive(shown); }

void Panel::Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const {
  const Color c = DrawColor(look);
  // The default colour has zero alpha, so a panel left unset stops here.
  if (c.a <= 0 || at.rect.width <= 0 || at.rect.height <= 0) return;
  painter.FillRect(at.rect, c);
}

}  // namespace sky
