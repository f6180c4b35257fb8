#pragma once
// What the player did this frame: touches with their phases (phone path),
// the primary mouse button (desktop path), the pointer, the back key and
// the screen size. Positions are pixels from the bottom-left corner.
//
// The host feeds raw events (SDL finger and mouse events, or the headless
// runner's input script) between frames; BeginFrame() turns them into the
// states the frame reads.

#include <array>

#include "platform/core/Math.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  long fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
};

enum class InputMode { Touch, Mouse };

class Input {
 public:
  static constexpr int kMaxTouches = 10;

  int touchCount() const { return touchCount_; }
  // Touches in the order their fingers went down; 0 is the first touch.
  const Touch& GetTouch(int index) const { return touches_[index]; }

  bool GetMouseButtonDown() const { return mouseDown_; }  // pressed this frame
  bool GetMouseButton() const { return mouseHeld_; }      // down during this frame
  bool GetMouseButtonUp() const { return mouseUp_; }      // released this frame
  Vec2 mousePosition() const { return pointer_; }
  bool backKeyDown() const { return backKey_; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Which path the game reads: touches on phones, the mouse on desktops.
  InputMode mode() const { return mode_; }
  void SetMode(InputMode mode) { mode_ = mode; }

  // --- fed by the host, between frames ---
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void FingerDown(long id, Vec2 pos);
  void FingerMove(long id, Vec2 pos);
  void FingerUp(long id, Vec2 pos);
  void FingerCancel(long id);
  void MouseButton(bool down, Vec2 pos);
  void MouseMove(Vec2 pos) { pointer_ = pos; }
  void BackKey() { backPending_ = true; }

  // Ages last frame's states and applies the events that came in since.
  void BeginFrame();

 private:
  struct Pending {
    enum Kind { Down, Move, Up, Cancel } kind;
    long id;
    Vec2 pos;
  };
  void Apply(const Pending& e);
  int Find(long id) const;
  void Remove(int index);

  std::array<Touch, kMaxTouches> touches_{};
  int touchCount_ = 0;
  // Events of the current inter-frame gap, applied in BeginFrame.
  std::array<Pending, 64> pending_{};
  int pendingCount_ = 0;
  // Phase changes held back to a later frame (a touch that began and ended
  // between two frames shows as began, then ended).
  std::array<Pending, 64> deferred_{};
  int deferredCount_ = 0;

  bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
  bool mouseDownPending_ = false, mouseUpPending_ = false, mouseUpDeferred_ = false, mouseHeldRaw_ = false;
  Vec2 pointer_;
  bool backKey_ = false, backPending_ = false;
  int width_ = 1280, height_ = 720;
  InputMode mode_ = InputMode::Touch;
};

}  // namespace sky
