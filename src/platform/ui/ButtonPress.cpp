/*
 * Remembers the button a press began on until release, cancel or its disappearance, and reports a
 * click from that.
 */
#include "platform/ui/ButtonPress.h"

namespace sky {

ButtonPress::Key ButtonPress::Update(const Frame& frame) {
  if (pressed_ && !frame.pressedStillThere) pressed_ = nullptr;
  // Handled before the release, so both in one frame can still click.
  if (frame.pointer.pressed) pressed_ = frame.hit;
  over_ = pressed_ && frame.hit == pressed_;
  Key clicked = nullptr;
  if (frame.pointer.released) {
    if (over_) clicked = pressed_;
    pressed_ = nullptr;
  }
  if (frame.pointer.canceled) pressed_ = nullptr;
  return clicked;
}

}  // namespace sky
