#include "platform/ui/RectLayout.h"

#include <algorithm>

namespace sky {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiPlacement RectLayout::Place(const UiPlacement& parent, Vec2 offset, Vec2 scale) const {
  const Vec2 parentMin{parent.rect.x, parent.rect.y};
  const Vec2 parentSize{parent.rect.width, parent.rect.height};
  // Anchors are fractions of the parent; positions and sizes are reference
  // pixels, worth parent.scale screen pixels at this depth.
  Vec2 size = Mul(anchorMax - anchorMin, parentSize) + Mul(sizeDelta, parent.scale);
  const Vec2 anchorPoint = anchorMin + Mul(anchorMax - anchorMin, pivot);
  const Vec2 pivotPos = parentMin + Mul(anchorPoint, parentSize) + Mul(anchoredPosition + offset, parent.scale);
  size = Mul(size, scale);
  // A layout that asks for a negative size collapses to nothing at its pivot.
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  const Vec2 min = pivotPos - Mul(pivot, size);
  return {{min.x, min.y, size.x, size.y}, Mul(parent.scale, scale)};
}

UiPlacement CanvasPlacement(int screenWidth, int screenHeight, float referenceHeight) {
  const float w = static_cast<float>(std::max(screenWidth, 0));
  const float h = static_cast<float>(std::max(screenHeight, 0));
  const float scale = referenceHeight > 0 ? h / referenceHeight : 1.0f;
  return {{0, 0, w, h}, {scale, scale}};
}

}  // namespace sky
