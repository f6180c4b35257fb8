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

  // While the input is held (see SetHeld) the game reads no touch, no
  // mouse button and no back key; the pointer position still moves.
  int touchCount() const { return held_ ? 0 : touchCount_; }
  // Touches in the order their fingers went down; 0 is the first touch.
  const Touch& GetTouch(int index) const { return touches_[index]; }

  bool GetMouseButtonDown() const { return !held_ && mouseDown_; }  // pressed this frame
  bool GetMouseButton() const { return !held_ && mouseHeld_; }      // down during this frame
  bool GetMouseButtonUp() const { return !held_ && mouseUp_; }      // released this frame
  Vec2 mousePosition() const { return pointer_; }
  bool backKeyDown() const { return !held_ && backKey_; }
  // The game left the player's eyes this frame: the window lost its focus or
  // was minimised, or the phone sent the app to the background. Read even
  // while the input is held, since it is no press.
  bool appLeft() const { return appLeft_; }

  // A full-screen overlay in front of the game (a house ad) holds the input:
  // the game and its interface see nothing until it lets go, while the
  // overlay reads everything through unheld().
  void SetHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

  // The frame's input whether held or not: what the overlay reads.
  class Unheld {
   public:
    explicit Unheld(const Input& in) : in_(in) {}
    int touchCount() const { return in_.touchCount_; }
    const Touch& GetTouch(int index) const { return in_.touches_[index]; }
    bool GetMouseButtonDown() const { return in_.mouseDown_; }
    bool GetMouseButton() const { return in_.mouseHeld_; }
    bool GetMouseButtonUp() const { return in_.mouseUp_; }
    Vec2 mousePosition() const { return in_.pointer_; }
    bool backKeyDown() const { return in_.backKey_; }
    InputMode mode() const { return in_.mode_; }

   private:
    const Input& in_;
  };
  Unheld unheld() const { return Unheld(*this); }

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
  void AppLeft() { appLeftPending_ = true; }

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
  bool appLeft_ = false, appLeftPending_ = false;
  int width_ = 1280, height_ = 720;
  InputMode mode_ = InputMode::Touch;
  bool held_ = false;
};

}  // namespace sky
