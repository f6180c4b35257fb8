/*
 * Casts one ray a frame, ends the drawn line at the first hit or at full length, and logs the hit
 * object's name when it changes.
 */
#include "app/demo/RayProbe.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

void RayProbe::OnFrame() {
  Vec3 from = transform().position();
  Vec2 dir = direction.Normalized();
  int count = engine().physics().RayCastAll(from.xy(), dir, length, hits_);
  Vec2 end = count > 0 ? hits_[0].point : from.xy() + dir * length;
  if (line && line->positionCount() >= 2) {
    line->SetPosition(0, from);
    // The points lie evenly along the ray: with five, t is 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i < line->positionCount(); ++i) {
      float t = static_cast<float>(i) / (line->positionCount() - 1);
      line->SetPosition(i, Vec3(from.x + (end.x - from.x) * t, from.y + (end.y - from.y) * t, 0));
    }
  }
  const std::string& name = count > 0 ? hits_[0].object().name() : std::string();
  if (name != lastHit_) {
    lastHit_ = name;
    Log("Ray hits ", name.empty() ? "nothing" : name);
  }
}

}  // namespace sky
