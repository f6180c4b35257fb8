#pragma once
// The one pointer the interface follows, read from the frame's input
// without changing it: the game's own input reading sees every touch and
// click that went to a button (the pause corner depends on it).
//
// Touch path: the first touch. A press starts when the first touch begins
// and follows that finger until it ends (release) or is cancelled; later
// fingers are ignored. Mouse path: the primary button.

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace sky {

struct PointerFrame {
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame (after `pressed` when both)
  bool canceled = false;  // the press ended without a release
  Vec2 position;          // pixels from the bottom-left corner
};

class PointerReader {
 public:
  PointerFrame Read(const Input& input);
  // The same, through a hold on the input (the overlay that holds it).
  PointerFrame Read(const Input::Unheld& input);
  // Forgets the finger being followed (a canvas shown again starts afresh).
  void Reset() { following_ = false; }

 private:
  template <typename In>
  PointerFrame ReadTouch(const In& input);
  template <typename In>
  PointerFrame ReadMouse(const In& input) const;
  long finger_ = 0;
  bool following_ = false;
};

}  // namespace sky
