#pragma once
// The base of every widget that draws: texts, images, panels. A graphic
// draws in the rectangle of its object, laid out by the canvas above it.
// An Animator on the same object fades it with its alpha keys.

#include "platform/anim/Fadable.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace sky {

class UiPainter;

// How a button dresses the graphic it drives this frame.
struct ButtonLook {
  Color tint{1, 1, 1, 1};
  const PictureRef* picture = nullptr;  // drawn in place of the graphic's own
};

class Graphic : public Component, public Fadable {
 public:
  // --- set in scene files ---
  Color color;
  // Whether a press over it is caught here: on a button (or under one) it
  // presses that button, elsewhere it keeps the press from the widgets
  // beneath. The game's own input reading is never affected.
  bool raycastTarget = true;

  // Called by the canvas for each frame drawn, parents before children.
  virtual void Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const = 0;

  void SetAnimatedAlpha(float alpha) override { animatedAlpha_ = alpha; }
  // The colour drawn with: `color`, tinted by the button look, faded by
  // the animator.
  Color DrawColor(const ButtonLook& look) const;

 private:
  float animatedAlpha_ = 1;
};

}  // namespace sky
