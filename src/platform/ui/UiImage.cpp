#include "platform/ui/UiImage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPainter.h"

namespace sky {

void UiImage::OnCreate() {
  // Code may push the amount past the ends (a score over its target); only
  // a scene file's value is worth a line.
  if (!(fillAmount >= 0 && fillAmount <= 1))
    Log("Image on ", gameObject().Path(), ": fillAmount ", fillAmount, " is not 0 to 1, held to the nearest end");
}

const PictureRef& UiImage::shownPicture(const ButtonLook& look) const {
  if (look.picture && !look.picture->empty()) return *look.picture;
  return overridePicture.empty() ? picture : overridePicture;
}

void UiImage::Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const {
  const UiQuad quad = FillFromLeft(at.rect, fillAmount);
  if (quad.screen.width <= 0 || quad.screen.height <= 0) return;
  const Color c = DrawColor(look);
  const PictureRef& shown = shownPicture(look);
  if (shown.empty())
    painter.FillRect(quad.screen, c);
  else
    painter.DrawPicture(shown, quad.uv, quad.screen, c);
}

}  // namespace sky
