/*
 * Each frame the object's position is appended to a list kept oldest first, after points past
 * their lifetime have left its front.
 */
#include "platform/render/Trail.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace sky {

void Trail::OnCreate() { points_.reserve(kMaxPoints); }

void Trail::OnFrame() { Record(transform().position().xy(), engine().time().time()); }

void Trail::Record(Vec2 position, double now) {
  std::size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].born >= time) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!points_.empty() && (position - points_.back().position).Length() < minVertexDistance) return;
  // At the cap the oldest point goes, so the list stays within the room OnCreate reserved.
  if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({position, now});
}

float Trail::AgeFraction(const Point& p, double now) const {
  // With time 0.5, a point born 0.25 seconds ago gives 0.5; a time of zero gives 1 instead of a
  // division by zero.
  return time > 0 ? std::clamp(static_cast<float>((now - p.born) / time), 0.0f, 1.0f) : 1.0f;
}

}  // namespace sky
