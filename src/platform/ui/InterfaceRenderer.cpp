/*
 * Draws the interface at the device's current size, through a painter made for each call.
 */
#include "platform/ui/InterfaceRenderer.h"

#include <memory>

#include "platform/render/RenderDevice.h"
#include "platform/ui/DevicePainter.h"

namespace sky {

void InterfaceRenderer::Draw(Engine& engine, RenderDevice& device) {
  DevicePainter painter(device);
  pass_.Draw(engine, painter, device.width(), device.height());
}

SceneRenderer::OverlayPass InterfaceOverlay() {
  // The callback owns the renderer, so its canvas list is reused between frames.
  return [ui = std::make_shared<InterfaceRenderer>()](RenderDevice& device, Engine& engine) { ui->Draw(engine, device); };
}

}  // namespace sky
