#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace sky {

UiQuad FillFromLeft(const UiRect& rect, float amount) {
  const float f = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  return {{0, 0, f, 1}, {rect.x, rect.y, rect.width * f, rect.height}};
}

}  // namespace sky
