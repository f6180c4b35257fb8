/*
 * Finds an object's rectangle by climbing to its canvas, then placing each level inside the one
 * above with PlaceIn, the same step the canvas uses for drawing and presses.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace sky {

UiRect RectTransform::ScreenRect() const {
  const Input& in = engine().input();
  return PlaceOnScreen(gameObject(), in.screenWidth(), in.screenHeight()).rect;
}

UiPlacement RectTransform::PlaceIn(const GameObject& node, const UiPlacement& parent) {
  const RectTransform* rt = node.GetComponent<RectTransform>();
  const RectLayout layout = rt ? rt->layout() : RectLayout::Stretch();
  const Transform& t = node.transform();
  return layout.Place(parent, t.localPosition().xy(), t.localScale());
}

UiPlacement RectTransform::PlaceOnScreen(const GameObject& node, int screenWidth, int screenHeight) {
  const Canvas* canvas = node.GetComponent<Canvas>();
  const Transform* parent = node.transform().parent();
  // The climb ends here: a canvas brings its own referenceHeight, a parentless object the default
  // 1080. The root fills the screen, its own layout unused.
  if (canvas || !parent) return canvas ? canvas->Placement(screenWidth, screenHeight) : CanvasPlacement(screenWidth, screenHeight);
  return PlaceIn(node, PlaceOnScreen(parent->gameObject(), screenWidth, screenHeight));
}

}  // namespace sky
