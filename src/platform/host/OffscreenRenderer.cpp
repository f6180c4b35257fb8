/*
 * Builds a hidden window, a device on that window's renderer and a scene renderer on that device,
 * in this order because each needs the one before; destruction runs the other way.
 */
#include "platform/host/OffscreenRenderer.h"

#include "platform/ui/InterfaceRenderer.h"

namespace sky {

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::filesystem::path& assets, RendererKind kind,
                                     int pictureWorkers) {
  WindowOptions options;
  options.offscreen = true;
  options.renderer = kind;
  options.width = width;
  options.height = height;
  options.vsync = false;
  window_ = std::make_unique<Window>(options);
  device_ = std::make_unique<RenderDevice>(window_->renderer(), assets, pictureWorkers);
  scene_ = std::make_unique<SceneRenderer>(*device_, InterfaceOverlay());
}

}  // namespace sky
