/*
 * Translates plain window events into calls on the game's input or requests to the host.
 * PointerBridge can first rewrite a finger event as a mouse event or the reverse, keeping the
 * source's units from the top-left; ApplyWindowEvent then converts to pixels and flips y. The
 * bridge remembers what is held down, so it must see the events in order.
 */
#include "platform/host/WindowEvent.h"

#include "platform/input/Input.h"

namespace sky {

HostRequest ApplyWindowEvent(const WindowEvent& e, const ScreenMetrics& screen, Input& input) {
  // Fingers come in fractions of the screen, the mouse in window points;
  // both go to pixels from the bottom-left.
  Vec2 finger{e.x * screen.width, (1 - e.y) * screen.height};
  // With 2 pixels per point and 1440 pixels of height, point (100, 50) becomes pixel (200, 1340).
  // Both positions are computed for every event, but each case uses just the one that fits its
  // kind.
  Vec2 mouse{e.x * screen.pixelsPerPoint.x, screen.height - e.y * screen.pixelsPerPoint.y};
  switch (e.kind) {
    case WindowEvent::FingerDown: input.FingerDown(e.finger, finger); break;
    case WindowEvent::FingerMove: input.FingerMove(e.finger, finger); break;
    case WindowEvent::FingerUp: input.FingerUp(e.finger, finger); break;
    case WindowEvent::FingerCancel: input.FingerCancel(e.finger); break;
    case WindowEvent::MouseDown:
      if (e.button == 1) input.MouseButton(true, mouse);
      break;
    case WindowEvent::MouseUp:
      if (e.button == 1) input.MouseButton(false, mouse);
      break;
    case WindowEvent::MouseMove: input.MouseMove(mouse); break;
    case WindowEvent::BackKey: input.BackKey(); break;
    case WindowEvent::AppLeft: input.AppLeft(); break;
    case WindowEvent::FullscreenKey: return HostRequest::ToggleFullscreen;
    case WindowEvent::Resized:
      // `screen` must already hold the new size, as the event carries none.
      input.SetScreenSize(screen.width, screen.height);
      return HostRequest::Resized;
    case WindowEvent::Quit: return HostRequest::Quit;
    case WindowEvent::None: break;
  }
  return HostRequest::None;
}

WindowEvent PointerBridge::ForMode(const WindowEvent& e, InputMode mode, const ScreenMetrics& screen) {
  WindowEvent out = e;
  // Pixels back to points: 2560 at a scale of 2 is 1280. A scale of zero or less counts as 1 to
  // avoid dividing by it.
  const float pointsWide = screen.width / (screen.pixelsPerPoint.x > 0 ? screen.pixelsPerPoint.x : 1);
  const float pointsHigh = screen.height / (screen.pixelsPerPoint.y > 0 ? screen.pixelsPerPoint.y : 1);
  const bool finger = e.kind == WindowEvent::FingerDown || e.kind == WindowEvent::FingerMove ||
                      e.kind == WindowEvent::FingerUp || e.kind == WindowEvent::FingerCancel;
  const bool mouse = e.kind == WindowEvent::MouseDown || e.kind == WindowEvent::MouseUp ||
                     e.kind == WindowEvent::MouseMove;
  if (mode == InputMode::Mouse && finger) {
    if (e.kind == WindowEvent::FingerDown) {
      // A second finger is dropped whole: its moves and lift fail the id test below.
      if (fingerHeld_) return {};
      fingerHeld_ = true;
      heldFinger_ = e.finger;
    } else if (!fingerHeld_ || e.finger != heldFinger_) {
      return {};
    }
    // A cancelled finger also becomes MouseUp, so the button does not stay pressed.
    out.kind = e.kind == WindowEvent::FingerDown ? WindowEvent::MouseDown
               : e.kind == WindowEvent::FingerMove ? WindowEvent::MouseMove
                                                    : WindowEvent::MouseUp;
    if (out.kind == WindowEvent::MouseUp) fingerHeld_ = false;
    out.button = 1;
    // A finger at 0.25 of 1280 points lands at 320.
    out.x = e.x * pointsWide;
    out.y = e.y * pointsHigh;
  } else if (mode == InputMode::Touch && mouse) {
    // Moves are let through whatever their button field says.
    if (e.button != 1 && e.kind != WindowEvent::MouseMove) return {};
    // A release without a press seen here is dropped too.
    if (e.kind == WindowEvent::MouseDown) buttonHeld_ = true;
    else if (!buttonHeld_) return {};  // a touch screen has no pointer that hovers
    out.kind = e.kind == WindowEvent::MouseDown ? WindowEvent::FingerDown
               : e.kind == WindowEvent::MouseMove ? WindowEvent::FingerMove
                                                   : WindowEvent::FingerUp;
    if (out.kind == WindowEvent::FingerUp) buttonHeld_ = false;
    out.finger = kMouseFinger;
    out.x = pointsWide > 0 ? e.x / pointsWide : 0;
    out.y = pointsHigh > 0 ? e.y / pointsHigh : 0;
  }
  // Events that already suit the mode, and keys, resizes and quits, leave unchanged.
  return out;
}

}  // namespace sky
