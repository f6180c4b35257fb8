#pragma once
// The root of an interface: the objects below it are laid out on the whole
// screen at the reference size of 1920x1080 reference pixels, scaled by the
// screen height (one reference pixel = screenHeight / 1080 screen pixels),
// so a layout anchored to the edges holds from 4:3 to 21:9.
//
// Button input lives here: Canvas::OnFrame, once per frame in step 4 of the
// frame, reads the pointer (first touch, or the primary mouse button) from
// Input without consuming it, finds the topmost widget under it and runs a
// button's click on release (see ButtonPress for the rule). Drawing is
// Canvas::Draw, called by the interface pass after the world, canvases in
// sortingOrder (see InterfacePass).
//
// Order inside a canvas: parents before children, children and components
// in their order; later ones are drawn on top and catch presses first.
// Across canvases the one drawn later (higher sortingOrder, then created
// later) is on top: where a widget of it catches the press, the canvases
// beneath see none. A canvas below another canvas is a root of its own
// (drawn and read by itself, laid out on the whole screen).

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ButtonPress.h"
#include "platform/ui/PointerReader.h"
#include "platform/ui/UiRect.h"

namespace sky {

class Button;
class GameObject;
class UiPainter;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920;  // the width layouts are designed at

  // --- set in scene files ---
  float referenceHeight = 1080;  // not positive: 1080, with a log line
  int sortingOrder = 0;  // higher canvases draw later, on top
  // Set by code on the canvas of an overlay that holds the input
  // (Input::SetHeld): it alone still reads presses.
  bool readsHeldInput = false;

  // The whole screen, and screen pixels per reference pixel.
  UiPlacement Placement(int screenWidth, int screenHeight) const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDisabled() override;

  // Draws every shown widget below the canvas on a screen of this size.
  void Draw(UiPainter& painter, int screenWidth, int screenHeight) const;

  // The button held down, and whether it shows its pressed look. A button
  // hidden or destroyed since is dropped at the next OnFrame: compare the
  // pointer, do not follow it.
  const Button* pressedButton() const { return static_cast<const Button*>(press_.pressed()); }
  bool pressedLookShown() const { return press_.over(); }

 private:
  struct Hit;
  void HitNode(const GameObject& node, const UiPlacement& at, Button* nearest, Vec2 point, Hit& hit) const;
  // Whether a widget of a canvas drawn above this one catches a press here.
  bool CoveredAt(Vec2 point, int screenWidth, int screenHeight);
  void DrawNode(const GameObject& node, const UiPlacement& at, const Button* nearest, UiPainter& painter) const;

  PointerReader pointer_;
  ButtonPress press_;
  std::vector<Canvas*> canvases_;  // scratch for CoveredAt, kept to avoid allocating
};

}  // namespace sky
