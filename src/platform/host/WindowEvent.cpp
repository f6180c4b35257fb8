#include "platform/host/WindowEvent.h"

#include "platform/input/Input.h"

namespace sky {

HostRequest ApplyWindowEvent(const WindowEvent& e, const ScreenMetrics& screen, Input& input) {
  // Fingers come in fractions of the screen, the mouse in window points;
  // both go to pixels from the bottom-left.
  Vec2 finger{e.x * screen.width, (1 - e.y) * screen.height};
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
      input.SetScreenSize(screen.width, screen.height);
      return HostRequest::Resized;
    case WindowEvent::Quit: return HostRequest::Quit;
    case WindowEvent::None: break;
  }
  return HostRequest::None;
}

}  // namespace sky
