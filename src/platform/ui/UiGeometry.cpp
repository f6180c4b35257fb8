#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace sky {

UiQuad FillFromLeft(const UiRect& rect, float amount) {
  const float f = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  return {{0, 0, f, 1}, {rect.x, rect.y, rect.width * f, rect.height}};
}

UiRect Align(const UiRect& box, Vec2 size, TextAnchor anchor) {
  float x = box.x, y = box.y;
  switch (HorizontalOf(anchor)) {
    case HorizontalAlign::Left: break;
    case HorizontalAlign::Center: x += (box.width - size.x) * 0.5f; break;
    case HorizontalAlign::Right: x += box.width - size.x; break;
  }
  switch (VerticalOf(anchor)) {
    case VerticalAlign::Top: y += box.height - size.y; break;
    case VerticalAlign::Middle: y += (box.height - size.y) * 0.5f; break;
    case VerticalAlign::Bottom: break;
  }
  return {x, y, size.x, size.y};
}

}  // namespace sky
