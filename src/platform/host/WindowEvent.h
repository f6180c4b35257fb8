#pragma once
// What the window host reads from SDL's events, as plain values, and what it
// does with each: the input the game reads (Input), or a request to the
// host (quit, fullscreen). Kept free of SDL so tests can feed sequences.

#include "platform/core/Math.h"

namespace sky {

class Input;

struct WindowEvent {
  enum Kind {
    None,
    FingerDown, FingerMove, FingerUp, FingerCancel,  // x, y: 0 to 1 from the top-left (SDL's)
    MouseDown, MouseUp, MouseMove,                   // x, y: window points from the top-left
    BackKey,                                          // Escape or the Android back key
    FullscreenKey,                                    // F11
    AppLeft,                                          // focus lost, minimised, sent to the background
    Resized,
    Quit,
  };
  Kind kind = None;
  long finger = 0;
  int button = 1;  // 1 is the primary mouse button
  float x = 0, y = 0;
};

// The sizes that turn event positions into screen pixels from the bottom-left.
struct ScreenMetrics {
  int width = 1280, height = 720;  // renderer output, pixels
  Vec2 pixelsPerPoint{1, 1};       // output pixels per window point (high-DPI)
};

enum class HostRequest { None, Quit, ToggleFullscreen, Resized };

// Feeds one event into `input`; says what the host itself must do.
HostRequest ApplyWindowEvent(const WindowEvent& event, const ScreenMetrics& screen, Input& input);

enum class InputMode;

// A browser page is played with a finger or a mouse, whichever the player
// has, while the game reads one of them (the input mode). This turns the
// other into it: in mouse mode the first finger down is the primary button
// until it lifts (other fingers are ignored); in touch mode the primary
// button is a finger of its own id, kMouseFinger.
class PointerBridge {
 public:
  static constexpr long kMouseFinger = -1000;
  // The event as the game's mode reads it (kind None when it is dropped).
  WindowEvent ForMode(const WindowEvent& event, InputMode mode, const ScreenMetrics& screen);

 private:
  bool fingerHeld_ = false;
  long heldFinger_ = 0;
  bool buttonHeld_ = false;
};

}  // namespace sky
