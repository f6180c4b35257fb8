#include "platform/ui/InterfaceRenderer.h"

#include "platform/render/RenderDevice.h"
#include "platform/ui/DevicePainter.h"

namespace sky {

void InterfaceRenderer::Draw(Engine& engine, RenderDevice& device) {
  DevicePainter painter(device);
  pass_.Draw(engine, painter, device.width(), device.height());
}

}  // namespace sky
