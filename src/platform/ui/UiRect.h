#pragma once
// A rectangle of the interface in screen pixels, measured from the
// bottom-left corner like every screen position of the game.

#include "platform/core/Math.h"

namespace sky {

struct UiRect {
  float x = 0, y = 0;           // bottom-left corner
  float width = 0, height = 0;  // never negative once placed

  float right() const { return x + width; }
  float top() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the left and bottom, excluded on the right and top, so
  // two rectangles that share an edge never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < top(); }
  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

// Where a node of the interface sits: its rectangle on screen, and how many
// screen pixels one reference pixel is worth there along x and y (the canvas
// scale times every scale of the node and its parents).
struct UiPlacement {
  UiRect rect;
  Vec2 scale{1, 1};
};

}  // namespace sky
