#pragma once
// The interface on the render device: what the frame renderer calls after
// drawing the world, each frame, on the device's whole output.

#include "platform/ui/InterfacePass.h"

namespace sky {

class Engine;
class RenderDevice;

class InterfaceRenderer {
 public:
  void Draw(Engine& engine, RenderDevice& device);

 private:
  InterfacePass pass_;
};

}  // namespace sky
