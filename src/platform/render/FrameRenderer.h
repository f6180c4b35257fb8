#pragma once
// Step 6 of the frame: drawing the world, then the interface. The headless
// runner without screenshots uses none.

#include <span>
#include <string>

namespace sky {

class Engine;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Draws the current frame (world by sorting layer and order, then the interface).
  virtual void DrawFrame(Engine& engine) = 0;
  // Saves what the last DrawFrame drew as a PNG; false (and a log line) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // Shows the frame (a window presents it; offscreen does nothing).
  virtual void Present() {}
  // Scenes the player may enter next: their pictures may be made ahead.
  virtual void PrepareScenes(std::span<const std::string> /*scenes*/) {}
};

}  // namespace sky
