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

}  // namespace sky
