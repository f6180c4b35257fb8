#pragma once
// The interface part of step 6 of the frame, after the world: every shown
// canvas, lowest sortingOrder first (creation order among equals), each
// drawing its widgets through the painter.

#include <vector>

namespace sky {

class Canvas;
class Engine;
class RenderDevice;
class UiPainter;

class InterfacePass {
 public:
  // The frame renderer's call, after the world: on the device's whole output.
  void Draw(Engine& engine, RenderDevice& device);
  void Draw(Engine& engine, UiPainter& painter, int screenWidth, int screenHeight);

 private:
  // Kept between frames so the steady state allocates nothing.
  std::vector<Canvas*> canvases_;
};

}  // namespace sky
