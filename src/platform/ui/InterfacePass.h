#pragma once
// The interface part of step 6 of the frame, after the world: every shown
// canvas, lowest sortingOrder first (creation order among equals), each
// drawing its widgets through the painter. InterfaceRenderer runs it on the
// render device.

#include <vector>

namespace sky {

class Canvas;
class Engine;
class UiPainter;

class InterfacePass {
 public:
  void Draw(Engine& engine, UiPainter& painter, int screenWidth, int screenHeight);

 private:
  // Kept between frames so the steady state allocates nothing.
  std::vector<Canvas*> canvases_;
};

}  // namespace sky
