#pragma once
// The anchored rectangle of an interface object inside its parent's (see
// RectLayout for the rule). An object under a canvas without one fills its
// parent, so plain objects can group widgets.
//
// The object's Transform adds to the layout, so animation clips can move
// and scale interface objects: its local position (x, y) adds to
// anchoredPosition in reference pixels, and its local scale grows the
// rectangle and everything below it about the pivot. Rotation is ignored.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiRect.h"

namespace sky {

class GameObject;

class RectTransform : public Component {
 public:
  // --- set in scene files (reference pixels, fractions for anchors and pivot) ---
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  RectLayout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

  // Where the object is on the current screen (the engine's screen size).
  UiRect ScreenRect() const;

  // Where `node` sits inside its parent's placement: its RectTransform's
  // layout (or a stretch without one) plus its Transform.
  static UiPlacement PlaceIn(const GameObject& node, const UiPlacement& parent);
  // Where `node` sits on a screen of this size, through its parent chain up
  // to its canvas (or the top of the chain when there is none).
  static UiPlacement PlaceOnScreen(const GameObject& node, int screenWidth, int screenHeight);
};

}  // namespace sky
