#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.Add<Canvas>("Canvas")
      .Field("referenceHeight", &Canvas::referenceHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  registry.Add<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  // Graphic's own fields are named with their type, as the member pointers
  // belong to the base class.
  registry.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field<Color>("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("outline", &Text::outline)
      .Field("shadow", &Text::shadow)
      .Field("effectColor", &Text::effectColor)
      .Field("effectSize", &Text::effectSize)
      .Field<bool>("raycastTarget", &Text::raycastTarget);
  registry.Add<Image>("Image")
      .Field("picture", &Image::picture)
      .Field("overridePicture", &Image::overridePicture)
      .Field<Color>("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field<bool>("raycastTarget", &Image::raycastTarget);
  registry.Add<Panel>("Panel")
      .Field<Color>("color", &Panel::color)
      .Field<bool>("raycastTarget", &Panel::raycastTarget)
      .Op("Show", &Panel::Show)
      .Op("Hide", &Panel::Hide)
      .Op("Toggle", &Panel::Toggle)
      .Op("SetShown", &Panel::SetShown);
  registry.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedPicture", &Button::pressedPicture)
      .Field("targetGraphic", &Button::targetGraphic)
      .Op("SetInteractable", &Button::SetInteractable);
}

}  // namespace sky
