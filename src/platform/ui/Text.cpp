/*
 * Builds one text draw in screen pixels from the settings and hands it to the painter. OnCreate
 * only logs bad values and leaves them unchanged, so Draw has to cope with them.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiPainter.h"

namespace sky {

void Text::OnCreate() {
  if (!IsValid(alignment))
    Log("Text on ", gameObject().Path(), ": alignment ", static_cast<int>(alignment),
        " is not 0 to 8, drawn centred");
  if (fontSize < 0) Log("Text on ", gameObject().Path(), ": negative fontSize ", fontSize, ", drawn at 0");
}

void Text::Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const {
  // A fontSize of 40 at scale 0.5 gives 20 pixels; a size that rounds to 0 or below draws nothing.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * at.scale.y));
  if (text.empty() || pixelSize <= 0) return;
  UiTextDraw draw{text, &font, pixelSize, DrawColor(look), at.rect, effectiveAlignment(), wrap};
  if (outline || shadow) {
    draw.effect = outline ? UiTextEffect::Outline : UiTextEffect::Shadow;
    draw.effectColor = effectColor;
    // Uses the tinted, faded alpha: 0.5 on a half-faded opaque text gives 0.25.
    draw.effectColor.a *= draw.color.a;
    // At least a pixel, or a small screen would lose the effect entirely.
    draw.effectPx = std::max(1, static_cast<int>(std::lround(effectSize * at.scale.y)));
  }
  painter.DrawText(draw);
}

}  // namespace sky
