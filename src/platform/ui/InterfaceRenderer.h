#pragma once
// The interface on the render device: what the frame renderer calls after
// drawing the world, each frame, on the device's whole output.

#include "platform/render/SceneRenderer.h"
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

// The scene renderer's overlay that draws every canvas after the world, for
// the hosts to pass in.
SceneRenderer::OverlayPass InterfaceOverlay();

}  // namespace sky
