#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

namespace sky {

namespace {
// The node's button when it takes part: enabled on a shown object.
Button* ActiveButton(const GameObject& node) {
  Button* b = node.GetComponent<Button>();
  return b && b->enabled() ? b : nullptr;
}
// Children laid out by this canvas: shown, not being destroyed (they go at
// the end of this frame) and not canvases of their own.
bool Walks(const GameObject& child) {
  return child.activeInHierarchy() && !child.destroyed() && !child.GetComponent<Canvas>();
}
}  // namespace

struct Canvas::Hit {
  const Button* pressed = nullptr;  // the held button, looked for this frame
  Button* top = nullptr;            // interactable button of the topmost target
  bool caught = false;              // some target is under the point
  bool pressedThere = false;
};

UiPlacement Canvas::Placement(int screenWidth, int screenHeight) const {
  return CanvasPlacement(screenWidth, screenHeight, referenceHeight);
}

void Canvas::OnCreate() {
  if (!(referenceHeight > 0)) {
    Log("Canvas on ", gameObject().Path(), ": referenceHeight ", referenceHeight, " is not positive, 1080 used");
    referenceHeight = 1080;
  }
}

void Canvas::OnFrame() {
  const Input& in = engine().input();
  const PointerFrame pointer = readsHeldInput ? pointer_.Read(in.unheld()) : pointer_.Read(in);
  if (!pointer.pressed && !pointer.released && !pointer.canceled && !press_.pressed()) return;

  Hit hit;
  hit.pressed = pressedButton();
  HitNode(gameObject(), Placement(in.screenWidth(), in.screenHeight()), nullptr, pointer.position, hit);
  // Other canvases matter where a press starts or ends; frames in between
  // only move the pressed look.
  if (hit.top && (pointer.pressed || pointer.released) && CoveredAt(pointer.position, in.screenWidth(), in.screenHeight()))
    hit.top = nullptr;
  // A click is a release over the held button, so it is the one under the pointer.
  if (press_.Update({pointer, hit.top, hit.pressedThere}) == hit.top && hit.top) hit.top->Click();
}

void Canvas::OnDisabled() {
  press_.Cancel();
  pointer_.Reset();
}

void Canvas::HitNode(const GameObject& node, const UiPlacement& at, Button* nearest, Vec2 point, Hit& hit) const {
  Button* own = ActiveButton(node);
  if (own) {
    nearest = own;
    if (own == hit.pressed && own->interactable) hit.pressedThere = true;
  }
  bool catches = own != nullptr;
  for (const auto& c : node.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->enabled() && g->raycastTarget) catches = true;
  }
  // Drawn later means on top: the last target under the point wins.
  if (catches && at.rect.Contains(point)) {
    hit.top = nearest && nearest->interactable ? nearest : nullptr;
    hit.caught = true;
  }
  for (const GameObject* child : node.transform().children())
    if (Walks(*child)) HitNode(*child, RectTransform::PlaceIn(*child, at), nearest, point, hit);
}

bool Canvas::CoveredAt(Vec2 point, int screenWidth, int screenHeight) {
  canvases_.clear();
  engine().FindObjectsOfType(canvases_);
  bool above = false;  // past this canvas in creation order
  for (const Canvas* other : canvases_) {
    if (other == this) {
      above = true;
      continue;
    }
    const bool drawnLater = other->sortingOrder > sortingOrder || (above && other->sortingOrder == sortingOrder);
    if (!drawnLater || !other->enabled()) continue;
    Hit hit;
    other->HitNode(other->gameObject(), other->Placement(screenWidth, screenHeight), nullptr, point, hit);
    if (hit.caught) return true;
  }
  return false;
}

void Canvas::Draw(UiPainter& painter, int screenWidth, int screenHeight) const {
  DrawNode(gameObject(), Placement(screenWidth, screenHeight), nullptr, painter);
}

void Canvas::DrawNode(const GameObject& node, const UiPlacement& placed, const Button* nearest,
                      UiPainter& painter) const {
  UiPlacement at = placed;
  if (const Button* own = ActiveButton(node)) {
    nearest = own;
    // A held button sinks in, its labels with it; presses still find it
    // where it is laid out.
    if (own == pressedButton() && press_.over()) at = PressedIn(at);
  }
  const Graphic* dressed = nearest ? nearest->target() : nullptr;
  const bool held = nearest && nearest == pressedButton() && press_.over();
  for (const auto& c : node.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled()) continue;
    g->Draw(painter, at, g == dressed ? nearest->Look(held) : ButtonLook{});
  }
  for (const GameObject* child : node.transform().children())
    if (Walks(*child)) DrawNode(*child, RectTransform::PlaceIn(*child, at), nearest, painter);
}

}  // namespace sky
