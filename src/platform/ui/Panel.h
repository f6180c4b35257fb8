#pragma once
// A group of widgets shown and hidden together: any object under a canvas
// is one (GameObject::SetActive), this component adds a background colour
// and operations a button can bind to open or close the group.
//
// A shown panel catches presses over its rectangle (raycastTarget), so the
// buttons drawn beneath it do not react while it is open, even when its
// colour is fully transparent.

#include "platform/ui/Graphic.h"

namespace sky {

class Panel : public Graphic {
 public:
  Panel() { color = {0, 0, 0, 0}; }

  void Show();
  void Hide();
  void Toggle();
  void SetShown(bool shown);

  void Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const override;
};

}  // namespace sky
