#include "platform/host/OffscreenRenderer.h"

#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"

namespace sky {

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::filesystem::path& assets, RendererKind kind) {
  WindowOptions options;
  options.offscreen = true;
  options.renderer = kind;
  options.width = width;
  options.height = height;
  options.vsync = false;
  window_ = std::make_unique<Window>(options);
  device_ = std::make_unique<RenderDevice>(window_->renderer(), assets);
  scene_ = std::make_unique<SceneRenderer>(*device_);
}

void InstallOffscreenRenderer() {
  HeadlessRunner::SetRendererFactory([](int width, int height) -> std::unique_ptr<FrameRenderer> {
    try {
      // The device reads its pictures from the engine's assets when it draws.
      return std::make_unique<OffscreenRenderer>(width, height, std::filesystem::path());
    } catch (const WindowError& e) {
      Log("No offscreen drawing: ", e.what());
      return nullptr;
    }
  });
}

}  // namespace sky
