#include "platform/ui/PointerReader.h"

#include "platform/input/Input.h"

namespace sky {

PointerFrame PointerReader::Read(const Input& input) {
  return input.mode() == InputMode::Mouse ? ReadMouse(input) : ReadTouch(input);
}

PointerFrame PointerReader::Read(const Input::Unheld& input) {
  return input.mode() == InputMode::Mouse ? ReadMouse(input) : ReadTouch(input);
}

template <typename In>
PointerFrame PointerReader::ReadMouse(const In& input) const {
  PointerFrame f;
  f.pressed = input.GetMouseButtonDown();
  f.released = input.GetMouseButtonUp();
  f.position = input.mousePosition();
  return f;
}

template <typename In>
PointerFrame PointerReader::ReadTouch(const In& input) {
  PointerFrame f;
  if (following_) {
    for (int i = 0; i < input.touchCount(); ++i) {
      const Touch& t = input.GetTouch(i);
      if (t.fingerId != finger_) continue;
      f.position = t.position;
      // Finger ids come back for later touches: one that begins again is a
      // new press that replaces the old one.
      if (t.phase == TouchPhase::Began) {
        f.pressed = true;
        return f;
      }
      if (t.phase == TouchPhase::Ended) f.released = true;
      if (t.phase == TouchPhase::Canceled) f.canceled = true;
      following_ = !(f.released || f.canceled);
      return f;
    }
    // The finger vanished without an end phase: treat it as cancelled.
    following_ = false;
    f.canceled = true;
    return f;
  }
  if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
    const Touch& t = input.GetTouch(0);
    finger_ = t.fingerId;
    following_ = true;
    f.pressed = true;
    f.position = t.position;
  }
  return f;
}

}  // namespace sky
