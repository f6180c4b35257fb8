#pragma once
// The anchored layout of one interface node inside its parent's rectangle,
// in reference pixels of the 1920x1080 canvas. Pure arithmetic, no objects:
// RectTransform and Canvas call it along the parent chain.
//
// Anchors are fractions of the parent's rectangle. With both anchors equal
// the node keeps a fixed size (sizeDelta) at a point of the parent; with
// anchors apart it stretches, and sizeDelta is added to the stretched size.
// anchoredPosition is where the pivot sits relative to the anchor point
// (the anchors interpolated by the pivot), as in the usual editors.

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace sky {

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;  // reference pixels
  Vec2 sizeDelta{100, 100};  // reference pixels

  // A layout that fills its parent exactly.
  static constexpr RectLayout Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

  // The node's placement inside `parent`. `offset` moves the pivot (reference
  // pixels, e.g. an animated transform position); `scale` grows the node and
  // everything below it about its pivot.
  UiPlacement Place(const UiPlacement& parent, Vec2 offset = {}, Vec2 scale = {1, 1}) const;
};

// The root of a canvas: the whole screen, where one reference pixel is
// screenHeight / referenceHeight screen pixels along both axes. The canvas
// is then screenWidth / scale reference pixels wide: 1440 at 4:3, 1920 at
// 16:9, 2520 at 21:9.
UiPlacement CanvasPlacement(int screenWidth, int screenHeight, float referenceHeight = 1080);

}  // namespace sky
