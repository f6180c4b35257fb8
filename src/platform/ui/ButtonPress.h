#pragma once
// Which button a press belongs to, frame by frame. A click is a press and a
// release over the same interactable button; moving off and back on before
// the release still clicks, a press that starts elsewhere never does.
// Buttons are opaque keys here, so the rule is checked without objects.

#include "platform/ui/PointerReader.h"

namespace sky {

class ButtonPress {
 public:
  using Key = const void*;

  struct Frame {
    PointerFrame pointer;
    // The interactable button under the pointer this frame, or null (nothing
    // there, or something that is not an interactable button is on top).
    Key hit = nullptr;
    // Whether the pressed button is still shown, enabled and interactable.
    bool pressedStillThere = true;
  };

  // The button clicked this frame, or null.
  Key Update(const Frame& frame);

  // The button held down, or null.
  Key pressed() const { return pressed_; }
  // Whether the pointer is over the held button (its pressed look shows).
  bool over() const { return pressed_ && over_; }
  void Cancel() { pressed_ = nullptr; }

 private:
  Key pressed_ = nullptr;
  bool over_ = false;
};

}  // namespace sky
