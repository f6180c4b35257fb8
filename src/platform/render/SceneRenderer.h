#pragma once
// Step 6 of the frame: the world seen by the active camera, by sorting layer
// then order (sprites, lines, particle effects, trails), then the interface
// pass. Bodies are drawn where they are between their last two physics
// steps, so motion stays smooth on any refresh rate; the objects themselves
// keep their physics positions.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SortingLayers.h"

namespace sky {

class Camera;
class GameObject;
class LineRenderer;
class ParticleEffect;
class SpriteRenderer;
class Trail;

class SceneRenderer : public FrameRenderer {
 public:
  // Drawn after the world, in screen space: the interface. The host passes
  // it in (InterfaceOverlay() in ui/); none draws the world alone.
  using OverlayPass = std::function<void(RenderDevice&, Engine&)>;

  explicit SceneRenderer(RenderDevice& device, OverlayPass overlay = {});

  void SetOverlayPass(OverlayPass pass) { overlay_ = std::move(pass); }
  SortingLayers& layers() { return layers_; }
  RenderDevice& device() { return device_; }
  // The view of the last frame drawn.
  const CameraView& view() const { return view_; }

  void DrawFrame(Engine& engine) override;
  // Before Present: saves the frame just drawn. Otherwise (a share asked
  // from a per-frame callback) the next frame drawn is saved.
  bool SaveScreenshot(const std::string& path) override;
  void Present() override;
  void PrepareScenes(std::span<const std::string> scenes) override { device_.PrepareScenes(scenes); }

  // How far from its position `object` is drawn this frame: a moving body
  // (or anything under one) is drawn between its last two physics steps,
  // one step behind, at the share of the step the frame has reached.
  Vec2 DrawOffset(const GameObject& object) const;

 private:
  void Gather(Engine& engine);
  // The quad a sprite is drawn as this frame.
  Quad SpriteQuad(const SpriteRenderer& sprite);
  // For every item, the rectangles that opaque upright pictures drawn
  // after it cover (covers_, counts in coverCounts_), and the sprites' quads.
  void FindCovers();
  void DrawLine(const LineRenderer& line);
  void DrawParticles(const ParticleEffect& effect);
  void DrawTrail(const Trail& trail, double now);
  Vec2 BodyOffset(const GameObject& object) const;
  void TrackBodies(Engine& engine);

  // A body's last two physics positions and the physics times they held at.
  struct Motion {
    Vec2 previous, current;
    double previousTime = 0, currentTime = 0;
    long seen = 0;
    Vec2 offset;  // this frame's
  };

  RenderDevice& device_;
  SortingLayers layers_;
  OverlayPass overlay_;
  CameraView view_;
  Engine* engine_ = nullptr;
  long frame_ = 0;
  long sceneLoads_ = -1;  // the engine's, at the last frame drawn
  std::unordered_map<const GameObject*, Motion> motions_;
  const GameObject* followed_ = nullptr;
  const GameObject* cameraObject_ = nullptr;
  bool drawnNotPresented_ = false;
  std::vector<std::string> pendingShots_;

  // Reused every frame.
  std::vector<DrawItem> items_;
  std::vector<Quad> quads_;            // by item, sprites only
  std::vector<ScreenBox> covers_;      // from the last item back
  std::vector<std::size_t> coverCounts_;  // by item: covers_ after it
  std::vector<Camera*> cameras_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleEffect*> effects_;
  std::vector<Trail*> trails_;
  std::vector<StripPoint> strip_;
  std::vector<float> lengths_;
};

}  // namespace sky
