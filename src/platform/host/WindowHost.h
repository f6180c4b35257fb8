#pragma once
// The game in a window: SDL video, audio and input around the frame loop.

#include <memory>

#include "platform/host/RunOptions.h"

namespace sky {

class Engine;
class TypeRegistry;

// How the loop is driven.
struct HostStyle {
  // The caller runs each frame in time with the display (the browser's
  // animation callback): no waiting of our own between frames.
  bool pacedByCaller = false;
  // Sound opens on the main loop once the player has touched, clicked or
  // pressed a key (a browser starts no sound before that), not on a thread
  // of its own after the first frame.
  bool audioAfterGesture = false;
  // Fingers and the mouse both play, whichever the input mode reads
  // (PointerBridge): a page may be opened on a phone or a computer.
  bool eitherPointer = false;
  // Work may go to threads of its own (pictures made ahead); a page has none.
  bool threads = true;
};

// One window and its engine, a frame at a time: RunWindow loops over it and
// the browser's page calls Frame() from its main loop.
class WindowSession {
 public:
  // Opens the window and loads options.scene (a seed of 0 takes one from the
  // clock). Throws WindowError without a window and LoadError for a bad scene.
  WindowSession(TypeRegistry& registry, const RunOptions& options, HostStyle style = {});
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Reads the events, runs and presents one frame. False once the window
  // closed or the game quit.
  bool Frame();
  Engine& engine();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Opens a window, loads options.scene and runs until the window closes or
// the game quits.
void RunWindow(TypeRegistry& registry, const RunOptions& options);

}  // namespace sky
