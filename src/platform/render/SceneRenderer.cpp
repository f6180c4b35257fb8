#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PixelFacts.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Trail.h"
#include "platform/time/Time.h"

namespace sky {
namespace {

Color LerpColor(Color a, Color b, float f) {
  return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}

// A line end closer than this to its object's position is taken to be held
// by the object, and drawn with it.
constexpr float kHeldEnd = 0.5f;
// A body that moved farther than this in one frame's steps jumped (reuse,
// respawn) and is not drawn sliding there.
constexpr float kTeleport = 3.0f;
// Opaque pictures that leave what is under them undrawn: a few (a screen's
// tower columns), big enough to be worth the cut (each cut adds a quad).
constexpr std::size_t kMaxCovers = 48;
constexpr float kMinCover = 24;

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device, OverlayPass overlay) : device_(device), overlay_(std::move(overlay)) {
  items_.reserve(256);
  quads_.reserve(256);
  covers_.reserve(kMaxCovers);
  coverCounts_.reserve(256);
  strip_.reserve(64);
  lengths_.reserve(64);
}

void SceneRenderer::TrackBodies(Engine& engine) {
  ++frame_;
  const ComponentType* bodyType = engine.registry().Find("Body");
  const double physicsTime = engine.physicsTime();
  // Drawn one step behind the newest physics state, between it and the one before.
  const double drawTime = engine.time().time() - Time::kPhysicsStep;
  if (bodyType)
    for (const auto& object : engine.objects()) {
      if (object->destroyed() || !object->activeInHierarchy()) continue;
      const Component* c = object->GetComponent(*bodyType);
      if (!c || !c->isActiveAndEnabled() || static_cast<const Body*>(c)->bodyType == BodyType::Static) continue;
      Vec2 pos = object->transform().position().xy();
      auto [it, fresh] = motions_.try_emplace(object.get());
      Motion& m = it->second;
      if (fresh || (physicsTime == m.currentTime && pos != m.current) ||
          (physicsTime != m.currentTime && (pos - m.current).Length() > kTeleport)) {
        // New, moved by code between steps, or jumped: drawn where it is.
        m.previous = m.current = pos;
        m.previousTime = m.currentTime = physicsTime;
      } else if (physicsTime != m.currentTime) {
        m.previous = m.current;
        m.previousTime = m.currentTime;
        m.current = pos;
        m.currentTime = physicsTime;
      }
      m.seen = frame_;
      double span = m.currentTime - m.previousTime;
      float f = span > 0 ? std::clamp(static_cast<float>((drawTime - m.previousTime) / span), 0.0f, 1.0f) : 1.0f;
      m.offset = (m.previous + (m.current - m.previous) * f) - m.current;
    }
  std::erase_if(motions_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

Vec2 SceneRenderer::BodyOffset(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (auto it = motions_.find(o); it != motions_.end()) return it->second.offset;
  return {};
}

Vec2 SceneRenderer::DrawOffset(const GameObject& object) const {
  // Under the camera (backgrounds that ride with it): the camera's offset.
  for (const GameObject* o = &object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (o == cameraObject_) return followed_ ? BodyOffset(*followed_) : Vec2{};
  return BodyOffset(object);
}

void SceneRenderer::DrawFrame(Engine& engine) {
  engine_ = &engine;
  device_.SetAssets(engine.assets());
  const bool firstFrameOfScene = engine.sceneLoads() != sceneLoads_;
  if (firstFrameOfScene) {
    sceneLoads_ = engine.sceneLoads();
    device_.SceneEntered(engine.activeSceneName());
  }
  TrackBodies(engine);

  cameras_.clear();
  engine.FindObjectsOfType<Camera>(cameras_);
  Camera* camera = nullptr;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) {
      camera = c;
      break;
    }
  cameraObject_ = camera ? &camera->gameObject() : nullptr;
  followed_ = camera && !camera->followTag.empty() ? engine.FindWithTag(camera->followTag) : nullptr;

  device_.BeginFrame(camera ? camera->background : Color{0, 0, 0, 1});
  if (camera) {
    view_ = camera->View(device_.width(), device_.height());
    view_.center = view_.center + (followed_ ? BodyOffset(*followed_) : Vec2{}) + camera->ShakeOffset(engine.time().time());
    device_.SetView(view_);
    Gather(engine);
    FindCovers();
    double now = engine.time().time();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const DrawItem& item = items_[i];
      device_.SetCover(std::span<const ScreenBox>(covers_.data(), coverCounts_[i]));
      switch (item.kind) {
        case DrawKind::Sprite: device_.DrawQuad(quads_[i], Space::World); break;
        case DrawKind::Line: DrawLine(*static_cast<LineRenderer*>(item.component)); break;
        case DrawKind::Particles: DrawParticles(*static_cast<ParticleEffect*>(item.component)); break;
        case DrawKind::Trail: DrawTrail(*static_cast<Trail*>(item.component), now); break;
      }
    }
    device_.SetCover({});
  }
  // The display straight after the world, unflushed: the world's last
  // batch (roofs, the character, on an atlas page) takes the display's
  // first pictures and texts in the same draw call.
  if (overlay_) overlay_(device_, engine);
  device_.EndFrame();
  if (firstFrameOfScene) device_.SceneShown();
  drawnNotPresented_ = true;
  for (const std::string& path : pendingShots_) device_.SaveScreenshot(path);
  pendingShots_.clear();
}

void SceneRenderer::Gather(Engine& engine) {
  items_.clear();
  int seq = 0;
  auto add = [&](auto& list, DrawKind kind) {
    for (auto* c : list)
      if (c->isActiveAndEnabled()) items_.push_back({layers_.IndexOf(c->sortingLayer), c->sortingOrder, seq++, kind, c});
  };
  sprites_.clear();
  lines_.clear();
  effects_.clear();
  trails_.clear();
  engine.FindObjectsOfType<SpriteRenderer>(sprites_);
  engine.FindObjectsOfType<LineRenderer>(lines_);
  engine.FindObjectsOfType<ParticleEffect>(effects_);
  engine.FindObjectsOfType<Trail>(trails_);
  add(sprites_, DrawKind::Sprite);
  add(lines_, DrawKind::Line);
  add(effects_, DrawKind::Particles);
  add(trails_, DrawKind::Trail);
  SortDrawItems(items_);
}

void SceneRenderer::FindCovers() {
  const std::size_t n = items_.size();
  quads_.resize(n);
  coverCounts_.resize(n);
  covers_.clear();
  const float w = static_cast<float>(device_.width()), h = static_cast<float>(device_.height());
  // Pictures are asked for in drawing order (the order they are packed
  // into atlas pages in when first made).
  for (std::size_t i = 0; i < n; ++i)
    if (items_[i].kind == DrawKind::Sprite) quads_[i] = SpriteQuad(*static_cast<SpriteRenderer*>(items_[i].component));
  for (std::size_t i = n; i-- > 0;) {
    coverCounts_[i] = covers_.size();
    if (items_[i].kind != DrawKind::Sprite || covers_.size() == kMaxCovers) continue;
    std::array<ScreenBox, kMaxOpaqueBoxes> found;
    const int count = device_.OpaqueCovers(quads_[i], Space::World, found);
    for (int k = 0; k < count && covers_.size() < kMaxCovers; ++k) {
      const ScreenBox& b = found[k];
      if (b.x1 - b.x0 >= kMinCover && b.y1 - b.y0 >= kMinCover && b.x1 > 0 && b.x0 < w && b.y1 > 0 && b.y0 < h)
        covers_.push_back(b);
    }
  }
}

Quad SceneRenderer::SpriteQuad(const SpriteRenderer& sprite) {
  const Transform& t = sprite.transform();
  Vec2 scale = t.lossyScale();
  Quad q;
  q.center = t.position().xy() + DrawOffset(sprite.gameObject());
  q.size = {std::abs(sprite.size.x * scale.x), std::abs(sprite.size.y * scale.y)};
  q.rotation = t.rotation();
  q.color = sprite.color;
  if (sprite.tintShare < 1) {
    const float share = std::max(sprite.tintShare, 0.0f);
    q.color.r = 1 + (q.color.r - 1) * share;
    q.color.g = 1 + (q.color.g - 1) * share;
    q.color.b = 1 + (q.color.b - 1) * share;
  }
  // A negative scale mirrors, as a flip does.
  q.flipX = sprite.flipX != (scale.x < 0);
  q.flipY = sprite.flipY != (scale.y < 0);
  if (!sprite.picture.empty()) q.texture = device_.Texture(sprite.picture.name);
  return q;
}

void SceneRenderer::DrawLine(const LineRenderer& line) {
  const std::size_t n = line.points.size();
  if (n < 2) return;
  // Width and colour run along the length, start to end.
  lengths_.assign(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) lengths_[i] = lengths_[i - 1] + Distance(line.points[i], line.points[i - 1]);
  float total = lengths_.back();
  // An end held by a moving object follows it as drawn; the pull fades
  // toward the other end, so an anchored far end stays put.
  Vec2 offset = DrawOffset(line.gameObject());
  Vec2 holder = line.transform().position().xy();
  bool startHeld = (line.points.front().xy() - holder).Length() < kHeldEnd;
  bool endHeld = (line.points.back().xy() - holder).Length() < kHeldEnd;
  strip_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    float f = total > 0 ? lengths_[i] / total : static_cast<float>(i) / (n - 1);
    float pull = startHeld && endHeld ? 1 : startHeld ? 1 - f : endHeld ? f : 0;
    strip_.push_back({line.points[i].xy() + offset * pull, Lerp(line.startWidth, line.endWidth, f),
                      LerpColor(line.startColor, line.endColor, f)});
  }
  device_.DrawStrip(strip_, Space::World);
}

void SceneRenderer::DrawParticles(const ParticleEffect& effect) {
  Quad q;
  q.texture = effect.picture.empty() ? device_.Dot() : device_.Texture(effect.picture.name);
  for (const auto& p : effect.particles()) {
    float s = effect.SizeAt(p);
    q.center = p.position;
    q.size = {s, s};
    q.color = effect.ColorAt(p);
    device_.DrawQuad(q, Space::World);
  }
}

void SceneRenderer::DrawTrail(const Trail& trail, double now) {
  const auto& pts = trail.points();
  strip_.clear();
  // From the object (its drawn position) back to the oldest point.
  strip_.push_back({trail.transform().position().xy() + DrawOffset(trail.gameObject()), trail.startWidth, trail.startColor});
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
    float f = trail.AgeFraction(*it, now);
    strip_.push_back({it->position, Lerp(trail.startWidth, trail.endWidth, f), LerpColor(trail.startColor, trail.endColor, f)});
  }
  device_.DrawStrip(strip_, Space::World);
}

bool SceneRenderer::SaveScreenshot(const std::string& path) {
  if (drawnNotPresented_) return device_.SaveScreenshot(path);
  pendingShots_.push_back(path);
  return true;
}

void SceneRenderer::Present() {
  device_.Present();
  drawnNotPresented_ = false;
}

}  // namespace sky
