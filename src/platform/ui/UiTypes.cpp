/*
 * Ties the interface's component classes to the names scene files use. Each chain starts with Add,
 * which gives a class its name, then Field names a data member and Op names a method. The strings
 * are the file format while the C++ names are not, so a member can be renamed freely as long as
 * its string stays the same.
 */
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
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
  // The alignment is stored as the number of a TextAnchor entry, so reordering that enum would
  // change existing scenes: 5 is middle-right, since 5 / 3 = 1 gives Middle and 5 % 3 = 2 gives
  // Right.
  registry.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("outline", &Text::outline)
      .Field("shadow", &Text::shadow)
      .Field("effectColor", &Text::effectColor)
      .Field("effectSize", &Text::effectSize)
      .Field("raycastTarget", &Text::raycastTarget);
  // Written "Image" in scene files; the C++ name leaves sky::Image to the
  // render layer's pixel pictures.
  registry.Add<UiImage>("Image")
      .Field("picture", &UiImage::picture)
      .Field("overridePicture", &UiImage::overridePicture)
      .Field("color", &UiImage::color)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("raycastTarget", &UiImage::raycastTarget);
  registry.Add<Panel>("Panel")
      .Field("color", &Panel::color)
      .Field("raycastTarget", &Panel::raycastTarget)
      .Op("Show", &Panel::Show)
      .Op("Hide", &Panel::Hide)
      .Op("Toggle", &Panel::Toggle)
      .Op("SetShown", &Panel::SetShown);
  // While a pressed picture is in the look handed to an Image, shownPicture takes it ahead of both
  // overridePicture and picture.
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
