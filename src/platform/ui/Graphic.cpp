/*
 * Multiplies the graphic's colour by the look's tint, then fades alpha alone.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/UiGeometry.h"

namespace sky {

Color Graphic::DrawColor(const ButtonLook& look) const {
  Color c = Multiply(color, look.tint);
  c.a *= animatedAlpha_;
  return c;
}

}  // namespace sky
