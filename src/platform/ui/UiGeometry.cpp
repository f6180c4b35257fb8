/*
 * Computes the rectangles widgets draw with, from their arguments alone.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace sky {

UiQuad FillFromLeft(const UiRect& rect, float amount) {
  // NaN is tested first because std::clamp would let it through.
  const float f = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  return {{0, 0, f, 1}, {rect.x, rect.y, rect.width * f, rect.height}};
}

UiPlacement PressedIn(const UiPlacement& at) {
  const Vec2 c = at.rect.center();
  const float w = at.rect.width * kPressedIn, h = at.rect.height * kPressedIn;
  // A 100 by 50 rectangle at (0, 0) becomes 92 by 46 at (4, 2).
  return {{c.x - w * 0.5f, c.y - h * 0.5f, w, h}, {at.scale.x * kPressedIn, at.scale.y * kPressedIn}};
}

}  // namespace sky
