#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPainter.h"

namespace sky {

void Text::OnCreate() {
  if (!IsValid(alignment))
    Log("Text on ", gameObject().Path(), ": alignment ", static_cast<int>(alignment),
        " is not 0 to 8, drawn centred");
  if (fontSize < 0) Log("Text on ", gameObject().Path(), ": negative fontSize ", fontSize, ", drawn at 0");
}

void Text::Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const {
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * at.scale.y));
  if (text.empty() || pixelSize <= 0) return;
  const Color main = Multiply(color, look.tint);
  UiTextDraw draw{text, &font, pixelSize, main, at.rect, effectiveAlignment(), wrap};

  Color effect = effectColor;
  effect.a *= main.a;
  const Vec2 d{effectDistance.x * at.scale.x, effectDistance.y * at.scale.y};
  auto copyAt = [&](float dx, float dy) {
    UiTextDraw copy = draw;
    copy.color = effect;
    copy.box.x += dx;
    copy.box.y += dy;
    painter.DrawText(copy);
  };
  if (shadow) copyAt(d.x, d.y);
  if (outline) {
    copyAt(d.x, d.y);
    copyAt(-d.x, d.y);
    copyAt(d.x, -d.y);
    copyAt(-d.x, -d.y);
  }
  painter.DrawText(draw);
}

}  // namespace sky
