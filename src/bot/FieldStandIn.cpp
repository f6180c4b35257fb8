/*
 * Keeps a field of towers reaching ahead of the player: Begin trims the scene's own towers, then
 * Update fills the space up to a set distance. Begin belongs first, as it takes the starting edge
 * and height from the last tower kept. Each tower laid then moves both on for the next.
 */
#include "bot/FieldStandIn.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/time/Time.h"

namespace sky {
namespace {

float SolidWidth(const GameObject& o) {
  std::vector<BoxShape*> shapes;
  o.GetComponents(shapes);
  float w = 0;
  for (BoxShape* s : shapes)
    if (!s->isTrigger) w = s->worldSize().x;
  return w;
}

}  // namespace

void FieldStandIn::Begin(Engine& engine, int keep) {
  std::vector<GameObject*> all;
  engine.FindAllWithTag("Tower", all);
  // Sorted by x, so the towers kept are the leftmost ones.
  std::sort(all.begin(), all.end(),
            [](GameObject* a, GameObject* b) { return a->transform().position().x < b->transform().position().x; });
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i) < keep) {
      Vec3 at = all[i]->transform().position();
      rightEdge_ = at.x + SolidWidth(*all[i]) / 2;
      lastY_ = at.y;
    } else {
      engine.Destroy(*all[i]);
    }
  }
}

void FieldStandIn::LayNext(Engine& engine) {
  float seconds = static_cast<float>(engine.time().time());
  // A fixed step starts after three easy towers, so every run gets going.
  int step = fixedStep_ > 0 ? (laid_ < 3 ? laid_ + 1 : fixedStep_) : std::min(10, 1 + static_cast<int>(seconds));
  ++laid_;
  float gap = step <= 9 ? random_.Range(0.8f, 1.0f + 0.65f * step) : random_.Range(0.8f, 7.5f);
  bool up = random_.Range(1, 2) == 1;
  float offset = up ? random_.Range(0.5f, 0.5f + 0.07f * step) : random_.Range(-0.5f - 0.07f * step, -0.5f);
  float y = lastY_ + offset;
  // A move that leaves the band is taken the other way: from -5.2 by +0.6, -4.6 is too high, so y
  // becomes -5.8.
  if (y < -8 || y > -5) y = lastY_ - offset;
  y = std::clamp(y, -8.0f, -5.0f);
  float x = rightEdge_ + gap;
  int num = random_.Range(0, 3);
  GameObject& t = engine.Instantiate(TemplateRef{"Tower" + std::to_string(num)}, {x, y, 0});
  float w = SolidWidth(t);
  // The width is known only once the tower exists, so it is made centred on its left edge, then
  // moved right by half its width.
  t.transform().SetPosition({x + w / 2, y, 0});
  rightEdge_ = x + w;
  lastY_ = y;
}

void FieldStandIn::Update(Engine& engine, float ahead) {
  GameObject* player = engine.FindWithTag("Player");
  if (!player) return;
  float x = player->transform().position().x;
  while (rightEdge_ < x + ahead) LayNext(engine);
}

}  // namespace sky
