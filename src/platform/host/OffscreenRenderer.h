#pragma once
// Drawing without a display: an offscreen window with the software renderer
// (byte-identical pictures on every video driver), its device and the scene
// renderer with the interface drawn over the world. The headless runner
// makes one when its script takes screenshots.

#include <memory>

#include "platform/host/Window.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SceneRenderer.h"

namespace sky {

class OffscreenRenderer : public FrameRenderer {
 public:
  // Throws WindowError when no offscreen window can be made.
  // `pictureWorkers`: see RenderDevice.
  OffscreenRenderer(int width, int height, const std::filesystem::path& assets,
                    RendererKind kind = RendererKind::Software, int pictureWorkers = 0);

  void DrawFrame(Engine& engine) override { scene_->DrawFrame(engine); }
  bool SaveScreenshot(const std::string& path) override { return scene_->SaveScreenshot(path); }
  void Present() override { scene_->Present(); }
  void PrepareScenes(std::span<const std::string> scenes) override { scene_->PrepareScenes(scenes); }

  Window& window() { return *window_; }
  RenderDevice& device() { return *device_; }
  SceneRenderer& scene() { return *scene_; }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace sky
